#pragma once

#include "setup/DialogPrompts.h"

#include <windows.h>

namespace canvasfall::win32 {

// The dialog's prompts as Windows shows them: message boxes over the dialog, the common file
// dialog, the system's folder dialog, and the program the system opens a file or address with.
class Win32DialogPrompts final : public DialogPrompts {
public:
    // The window the prompts sit on; none until the dialog exists.
    void setOwner(HWND owner) { m_owner = owner; }

    void tell(Icon icon, const std::string& title, const std::string& text) override;
    bool ask(const std::string& title, const std::string& text) override;
    std::vector<std::string> choosePictureFiles() override;
    FolderChoice choosePictureFolder() override;
    bool openWebAddress(const std::string& address) override;
    void openFile(const std::filesystem::path& file) override;

private:
    HWND m_owner = nullptr;
};

} // namespace canvasfall::win32
