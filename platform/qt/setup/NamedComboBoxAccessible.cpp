#include "NamedComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>

namespace canvasfall {

namespace {

QAccessibleInterface* namedComboBoxFactory(const QString& className, QObject* object)
{
    auto* box = qobject_cast<QComboBox*>(object);
    // An editable box, or one without a name of its own, is left to Qt's interface.
    if (className != QLatin1String("QComboBox") || box == nullptr || box->isEditable()
        || box->accessibleName().isEmpty())
        return nullptr;
    return new NamedComboBoxAccessible(box);
}

} // namespace

NamedComboBoxAccessible::NamedComboBoxAccessible(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

void NamedComboBoxAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(namedComboBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QComboBox* NamedComboBoxAccessible::box() const
{
    return static_cast<QComboBox*>(widget());
}

int NamedComboBoxAccessible::childCount() const
{
    return box()->view() ? 1 : 0;
}

QAccessibleInterface* NamedComboBoxAccessible::child(int index) const
{
    if (index != 0 || box()->view() == nullptr)
        return nullptr;
    return QAccessible::queryAccessibleInterface(box()->view());
}

int NamedComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child != nullptr && box()->view() != nullptr && child->object() == box()->view() ? 0
                                                                                            : -1;
}

QString NamedComboBoxAccessible::text(QAccessible::Text text) const
{
    if (text == QAccessible::Value)
        return box()->currentText();
    return QAccessibleWidget::text(text);
}

QStringList NamedComboBoxAccessible::actionNames() const
{
    return { showMenuAction(), pressAction() };
}

void NamedComboBoxAccessible::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (box()->view() != nullptr && box()->view()->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}

QStringList NamedComboBoxAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == showMenuAction() || actionName == pressAction())
        return { QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText) };
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

} // namespace canvasfall
