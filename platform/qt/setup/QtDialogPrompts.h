#pragma once

#include "setup/DialogPrompts.h"

#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

namespace canvasfall {

// The dialog's prompts as Qt shows them: message boxes over a widget of the dialog, the
// system's file and folder dialogs (or what a test puts in their place) and the desktop's
// opener for addresses and files.
class QtDialogPrompts final : public DialogPrompts {
public:
    // Asks for picture files and returns their full paths in the order chosen; an empty list
    // means the choice was cancelled.
    using FileChooser = std::function<QStringList(QWidget* parent)>;
    // Asks for one folder and returns its full path; empty when cancelled.
    using FolderChooser = std::function<QString(QWidget* parent)>;
    // Hands an address to the system, normally its web browser.
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit QtDialogPrompts(QWidget* parent);

    void setFileChooser(FileChooser chooser) { m_chooseFiles = std::move(chooser); }
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    void tell(Icon icon, const std::string& title, const std::string& text) override;
    bool ask(const std::string& title, const std::string& text) override;
    std::vector<std::string> choosePictureFiles() override;
    FolderChoice choosePictureFolder() override;
    bool openWebAddress(const std::string& address) override;
    void openFile(const std::filesystem::path& file) override;

private:
    QWidget* m_parent;
    FileChooser m_chooseFiles;
    FolderChooser m_chooseFolder;
    UrlOpener m_openUrl;
};

} // namespace canvasfall
