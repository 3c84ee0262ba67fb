/*
 * Turns a DialogControl's description into widget settings. describe gives any widget the
 * control's object name, caption, tooltip and spoken name. createHeading makes its label's font
 * bold. createSettingBar builds a horizontal scroll bar whose range and steps come from the named
 * control.
 */
#include "DialogWidgets.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>

namespace canvasfall {

void describe(QWidget* widget, const DialogControl& control)
{
    widget->setObjectName(QString::fromStdString(control.name));
    const QString caption = QString::fromStdString(control.caption);
    // The caption goes to the first of button, label or group box that the widget is; any other
    // widget gets no visible caption.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(caption);
    else if (auto* frame = qobject_cast<QGroupBox*>(widget))
        frame->setTitle(caption);
    // An empty tooltip is skipped, so the widget keeps whatever tooltip it had.
    if (!control.tooltip.empty())
        widget->setToolTip(QString::fromStdString(control.tooltip));
    widget->setAccessibleName(QString::fromStdString(control.spokenName()));
}

QLabel* createHeading(std::string_view name, QWidget* parent)
{
    auto* label = createControl<QLabel>(name, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QScrollBar* createSettingBar(std::string_view name, QWidget* parent)
{
    const DialogControl& control = dialogControl(name);
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    describe(bar, control);
    bar->setRange(control.minimum, control.maximum);
    bar->setSingleStep(control.singleStep);
    bar->setPageStep(control.pageStep);
    bar->setInvertedControls(false);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setMinimumWidth(180);
    return bar;
}

} // namespace canvasfall
