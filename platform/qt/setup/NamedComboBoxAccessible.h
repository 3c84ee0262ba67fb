#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace canvasfall {

// A combo box that a screen reader names by its accessible name. On Linux Qt's own interface
// names a combo box by the item it shows, so the sound-off box was read as "1"; this one says
// what the box is for and gives the item as its value, and otherwise behaves as Qt's does: its
// list is its child and its action opens the list.
class NamedComboBoxAccessible : public QAccessibleWidget {
public:
    explicit NamedComboBoxAccessible(QComboBox* box);

    // Makes every combo box that has an accessible name and no editor use this interface;
    // call before the first such box is shown.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text text) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QComboBox* box() const;
};

} // namespace canvasfall
