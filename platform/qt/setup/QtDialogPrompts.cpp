/*
 * Shows the setup dialog's prompts with Qt: messages and yes/no questions go through showMessage
 * over the parent widget, file and folder picks through replaceable chooser functions, and
 * addresses and files through a replaceable URL opener. By default the choosers are QFileDialog
 * calls and the opener is QDesktopServices::openUrl. Tests can swap each of these through the
 * header's setters. Paths coming back from the choosers pass through PathBytes before they reach
 * the caller as byte strings.
 */
#include "QtDialogPrompts.h"

#include "DialogMessages.h"
#include "platform/qt/screensaver/PictureFormats.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/system/AppTranslations.h"

#include <QDesktopServices>
#include <QFileDialog>

namespace canvasfall {

namespace {

// Error maps to Critical; a value outside the four cases falls through to NoIcon.
QMessageBox::Icon boxIcon(DialogPrompts::Icon icon)
{
    switch (icon) {
    case DialogPrompts::Icon::Information:
        return QMessageBox::Information;
    case DialogPrompts::Icon::Warning:
        return QMessageBox::Warning;
    case DialogPrompts::Icon::Question:
        return QMessageBox::Question;
    case DialogPrompts::Icon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The file dialog's filter: every format the installed image plugins read, then all files.
QString fileFilter()
{
    return translated("QtDialogPrompts", "Pictures (%1);;All (*)")
        .arg(PictureFormats::nameFilters().join(u' '));
}

} // namespace

QtDialogPrompts::QtDialogPrompts(QWidget* parent)
    : m_parent(parent)
    , m_chooseFiles([](QWidget* owner) {
        // The filter is computed on each call, so it lists the image plugins' patterns at the
        // moment the dialog opens.
        return QFileDialog::getOpenFileNames(owner, QString(), QString(), fileFilter());
    })
    , m_chooseFolder([](QWidget* owner) { return QFileDialog::getExistingDirectory(owner); })
    , m_openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
}

void QtDialogPrompts::tell(Icon icon, const std::string& title, const std::string& text)
{
    showMessage(
        m_parent, boxIcon(icon), QString::fromStdString(title), QString::fromStdString(text));
}

// Only a Yes counts as agreement; No or any other way of closing the box gives false.
bool QtDialogPrompts::ask(const std::string& title, const std::string& text)
{
    return showMessage(m_parent, QMessageBox::Question, QString::fromStdString(title),
               QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

std::vector<std::string> QtDialogPrompts::choosePictureFiles()
{
    // The chooser's list goes through PathBytes, the same conversion the folder path takes, not
    // through toStdString.
    return PathBytes::toByteList(m_chooseFiles(m_parent));
}

DialogPrompts::FolderChoice QtDialogPrompts::choosePictureFolder()
{
    const QString chosen = m_chooseFolder(m_parent);
    // A cancelled folder dialog returns an empty string, which becomes a default FolderChoice.
    if (chosen.isEmpty())
        return {};
    // The chosen path fills the first member; the second is left value-initialized.
    return { PathBytes::toBytes(chosen).toStdString(), {} };
}

bool QtDialogPrompts::openWebAddress(const std::string& address)
{
    // The address goes to the desktop as Qt reads it, so Qt too must find it whole, with a host.
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // Strict parsing refuses a malformed address, and the host test also refuses one without a
    // host, such as a file address or a bare word, so the opener is never called for them.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    m_openUrl(url);
    return true;
}

void QtDialogPrompts::openFile(const std::filesystem::path& file)
{
    // Nothing reports whether the desktop could open the file.
    m_openUrl(QUrl::fromLocalFile(PathBytes::fromPath(file)));
}

} // namespace canvasfall
