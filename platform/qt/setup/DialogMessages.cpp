#include "DialogMessages.h"

namespace canvasfall {

const QString MessageTitle = QStringLiteral("Orvanta Canvasfall");

QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon,
    const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void showSaveFailure(QWidget* parent, const QString& what, const QString& reason)
{
    showMessage(parent, QMessageBox::Warning, MessageTitle, what + QStringLiteral("\n\n") + reason);
}

} // namespace canvasfall
