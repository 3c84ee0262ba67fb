/*
 * Builds the title of the dialog's message boxes from its shared text, and shows modal message
 * boxes whose text is shown as plain text.
 */
#include "DialogMessages.h"

#include "setup/DialogTexts.h"

namespace canvasfall {

const QString MessageTitle = QString::fromUtf8(
    DialogTexts::MessageTitle.data(), qsizetype(DialogTexts::MessageTitle.size()));

QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon,
    const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // exec() returns the pressed standard button as an int, which is cast back to the enum.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace canvasfall
