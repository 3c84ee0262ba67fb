#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace canvasfall {

// The title of the dialog's own message boxes.
extern const QString MessageTitle;

// A modal message box whose text is always shown as typed, never read as markup: texts here
// carry file paths and addresses, which may hold anything.
QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon,
    const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok);

} // namespace canvasfall
