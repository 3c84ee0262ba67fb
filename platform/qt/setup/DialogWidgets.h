#pragma once

#include "setup/DialogControls.h"

#include <QString>
#include <QWidget>
#include <string_view>

class QLabel;
class QScrollBar;

namespace canvasfall {

// The dialog's widgets made from the setup core's descriptions: the object name, the caption of
// a button, label or frame, the tip and the name a screen reader says all come from there.
void describe(QWidget* widget, const DialogControl& control);

template <typename Widget> Widget* createControl(std::string_view name, QWidget* parent)
{
    auto* widget = new Widget(parent);
    describe(widget, dialogControl(name));
    return widget;
}

// A label in bold, heading a group of controls.
QLabel* createHeading(std::string_view name, QWidget* parent);

// A horizontal scroll bar over its setting's range, with the steps its description gives the
// arrows and the trough. Right and the right arrow key always increase it.
QScrollBar* createSettingBar(std::string_view name, QWidget* parent);

} // namespace canvasfall
