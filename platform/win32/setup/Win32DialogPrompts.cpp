#include "Win32DialogPrompts.h"

#include "platform/win32/screensaver/WicPictureFormats.h"
#include "platform/win32/system/SystemError.h"
#include "platform/win32/system/WideText.h"
#include "startup/FileDialogResult.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shobjidl.h>

namespace canvasfall::win32 {

namespace {

// The selection the file dialog can return at once, in characters.
constexpr DWORD SelectionBufferLength = 20000;

UINT boxStyle(DialogPrompts::Icon icon)
{
    switch (icon) {
    case DialogPrompts::Icon::Information:
        return MB_ICONINFORMATION;
    case DialogPrompts::Icon::Warning:
        return MB_ICONWARNING;
    case DialogPrompts::Icon::Question:
        return MB_ICONQUESTION;
    case DialogPrompts::Icon::Error:
        return MB_ICONSTOP;
    }
    return 0;
}

int showMessage(HWND owner, const std::string& title, const std::string& text, UINT style)
{
    return MessageBoxW(owner, toWide(text).c_str(), toWide(title).c_str(), style);
}

// Releases a COM interface when it goes out of scope.
template <typename Interface> struct Released {
    Interface* pointer = nullptr;
    ~Released()
    {
        if (pointer != nullptr)
            pointer->Release();
    }
};

// Hands a file or an address to the program the system opens it with.
void openWithSystem(HWND owner, const std::wstring& target)
{
    ShellExecuteW(owner, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace

void Win32DialogPrompts::tell(Icon icon, const std::string& title, const std::string& text)
{
    showMessage(m_owner, title, text, MB_OK | boxStyle(icon));
}

bool Win32DialogPrompts::ask(const std::string& title, const std::string& text)
{
    return showMessage(m_owner, title, text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::vector<std::string> Win32DialogPrompts::choosePictureFiles()
{
    std::wstring buffer(SelectionBufferLength, L'\0');
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = m_owner;
    // Every format the system's WIC reads, HEIC and AVIF among them where it has their codecs.
    const std::wstring filter = WicPictureFormats::dialogFilter(WicPictureFormats::extensions());
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = SelectionBufferLength;
    dialog.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_LONGNAMES;
    if (!GetOpenFileNameW(&dialog))
        return {};
    // The dialog ends its list with two NULs: the full path of one file, or the folder and each
    // name after a single NUL, which is the one string the result is read from.
    const std::size_t end = buffer.find(std::wstring_view(L"\0\0", 2));
    buffer.resize(end == std::wstring::npos ? buffer.size() : end);
    const std::string result = toUtf8(buffer);
    std::vector<std::string> files;
    const int count = CountFiles(result);
    for (int k = 1; k <= count; ++k)
        files.push_back(GetFile(result, k));
    return files;
}

DialogPrompts::FolderChoice Win32DialogPrompts::choosePictureFolder()
{
    const auto failed = [](HRESULT result) {
        return FolderChoice { {}, systemErrorText(static_cast<DWORD>(result)) };
    };
    Released<IFileOpenDialog> dialog;
    HRESULT result = CoCreateInstance(
        CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.pointer));
    if (FAILED(result))
        return failed(result);
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.pointer->GetOptions(&options);
    // Only folders of the file system: a run reads the folder by its path.
    dialog.pointer->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
    result = dialog.pointer->Show(m_owner);
    if (result == HRESULT_FROM_WIN32(ERROR_CANCELLED))
        return {};
    Released<IShellItem> folder;
    if (SUCCEEDED(result))
        result = dialog.pointer->GetResult(&folder.pointer);
    wchar_t* path = nullptr;
    if (SUCCEEDED(result))
        result = folder.pointer->GetDisplayName(SIGDN_FILESYSPATH, &path);
    if (FAILED(result))
        return failed(result);
    FolderChoice choice { toUtf8(path), {} };
    CoTaskMemFree(path);
    return choice;
}

bool Win32DialogPrompts::openWebAddress(const std::string& address)
{
    openWithSystem(m_owner, toWide(address));
    return true;
}

void Win32DialogPrompts::openFile(const std::filesystem::path& file)
{
    openWithSystem(m_owner, file.wstring());
}

} // namespace canvasfall::win32
