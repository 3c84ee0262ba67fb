#pragma once

#include "setup/DialogPrompts.h"

#include <deque>

namespace canvasfall::testing {

// The dialog's prompts as a script: notes every message, answers questions in turn (No once the
// answers run out), hands over the files and the folder it was given, and notes what it opened.
class RecordingPrompts final : public DialogPrompts {
public:
    struct Message {
        Icon icon;
        std::string title;
        std::string text;
    };

    std::vector<Message> messages;
    std::deque<bool> answers;
    std::vector<std::string> files;
    FolderChoice folder;
    bool addressesOpen = true;
    std::vector<std::string> openedAddresses;
    std::vector<std::filesystem::path> openedFiles;

    void tell(Icon icon, const std::string& title, const std::string& text) override;
    bool ask(const std::string& title, const std::string& text) override;
    std::vector<std::string> choosePictureFiles() override { return files; }
    FolderChoice choosePictureFolder() override { return folder; }
    bool openWebAddress(const std::string& address) override;
    void openFile(const std::filesystem::path& file) override { openedFiles.push_back(file); }
};

} // namespace canvasfall::testing
