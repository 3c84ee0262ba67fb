#include "PictureListEditor.h"

#include "DialogControls.h"
#include "SetupIds.h"
#include "platform/win32/system/SystemError.h"
#include "platform/win32/system/WideText.h"
#include "startup/FileDialogResult.h"

#include <commdlg.h>
#include <shobjidl.h>
#include <vector>

namespace canvasfall::win32 {

namespace {

// The selection the file dialog can return at once, in characters.
constexpr DWORD SelectionBufferLength = 20000;

// The two choices of the file dialog: pairs of caption and patterns, then an empty entry.
constexpr wchar_t PictureFilter[]
    = L"Pictures (*.bmp;*.gif;*.jpg )\0*.bmp;*.gif;*.jpg\0 All (*.*)\0*.*\0";

constexpr std::string_view ListNotSaved
    = "The picture list could not be saved, so it was left as it was.";

// What the file dialog chose, as the one string its result is read from: the full path of one
// file, or the folder and each name after a NUL. Empty when the person cancelled.
std::string choosePictureFiles(HWND owner)
{
    std::wstring buffer(SelectionBufferLength, L'\0');
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = PictureFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = SelectionBufferLength;
    dialog.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_LONGNAMES;
    if (!GetOpenFileNameW(&dialog))
        return {};
    // The dialog ends its list with two NULs; the result keeps the single ones between names.
    const std::size_t end = buffer.find(std::wstring_view(L"\0\0", 2));
    buffer.resize(end == std::wstring::npos ? buffer.size() : end);
    return toUtf8(buffer);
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

// What the system's folder dialog gave: the full path of the folder the person picked, empty
// when the choice was cancelled, or the system's code when the dialog could not be shown.
struct FolderChoice {
    std::string path;
    HRESULT failure = S_OK;
};

FolderChoice choosePictureFolder(HWND owner)
{
    Released<IFileOpenDialog> dialog;
    HRESULT result = CoCreateInstance(
        CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.pointer));
    if (FAILED(result))
        return { {}, result };
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.pointer->GetOptions(&options);
    // Only folders of the file system: a run reads the folder by its path.
    dialog.pointer->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
    result = dialog.pointer->Show(owner);
    if (result == HRESULT_FROM_WIN32(ERROR_CANCELLED))
        return {};
    Released<IShellItem> folder;
    if (SUCCEEDED(result))
        result = dialog.pointer->GetResult(&folder.pointer);
    wchar_t* path = nullptr;
    if (SUCCEEDED(result))
        result = folder.pointer->GetDisplayName(SIGDN_FILESYSPATH, &path);
    if (FAILED(result))
        return { {}, result };
    FolderChoice choice { toUtf8(path), S_OK };
    CoTaskMemFree(path);
    return choice;
}

} // namespace

PictureListEditor::PictureListEditor(PictureListFile file)
    : m_list(std::move(file))
{
}

void PictureListEditor::attach(HWND page, HWND tooltips)
{
    m_page = page;
    m_listBox = GetDlgItem(page, IDC_LIST1);
    addTooltip(tooltips, m_listBox, "Add your pictures here. Click the ADD FILES button below");
    addTooltip(tooltips, GetDlgItem(page, IDC_CMDADD), "Add your pictures");
    addTooltip(tooltips, GetDlgItem(page, IDC_CMDADDFOLDER),
        "Add a folder: every picture in it and in its subfolders is shown");
    addTooltip(tooltips, GetDlgItem(page, IDC_CMDCLEAR), "Clear the entire list");
    addTooltip(tooltips, GetDlgItem(page, IDC_CMDDELETE),
        "Highlight a picture file and then click DELETE FILE button");

    m_list.load();
    showEntries(-1);
    // A list that opens empty shows no count at all until the first change.
    if (m_list.count() > 0)
        showCount();
    if (!m_list.readError().empty())
        showSaveFailure(page,
            "The picture list could not be read whole, so it cannot be changed here.",
            m_list.readError());
}

bool PictureListEditor::command(int id)
{
    switch (id) {
    case IDC_CMDADD:
        addFiles();
        return true;
    case IDC_CMDADDFOLDER:
        addFolder();
        return true;
    case IDC_CMDDELETE:
        deleteFile();
        return true;
    case IDC_CMDCLEAR:
        clearAll();
        return true;
    default:
        return false;
    }
}

void PictureListEditor::addFiles()
{
    const std::string result = choosePictureFiles(GetAncestor(m_page, GA_ROOT));
    if (result.empty())
        return;
    std::vector<std::string> accepted;
    const int files = CountFiles(result);
    for (int k = 1; k <= files; ++k) {
        const std::string path = GetFile(result, k);
        WIN32_FILE_ATTRIBUTE_DATA facts {};
        if (!GetFileAttributesExW(toWide(path).c_str(), GetFileExInfoStandard, &facts)) {
            if (confirmDoubtfulFile(path, " cannot be found!"))
                accepted.push_back(path);
        } else if (facts.nFileSizeHigh == 0 && facts.nFileSizeLow == 0) {
            if (confirmDoubtfulFile(path, " is zero bytes in length!"))
                accepted.push_back(path);
        } else {
            accepted.push_back(path);
        }
    }
    const WriteResult written = m_list.append(accepted);
    showEntries(-1);
    showCount();
    reportFailure(
        written, "The picture list could not be saved, so the chosen pictures were not added.");
}

void PictureListEditor::addFolder()
{
    const HWND owner = GetAncestor(m_page, GA_ROOT);
    const FolderChoice chosen = choosePictureFolder(owner);
    if (FAILED(chosen.failure)) {
        showSaveFailure(owner, "The folder dialog could not be shown, so no folder was added.",
            systemErrorText(static_cast<DWORD>(chosen.failure)));
        return;
    }
    if (chosen.path.empty())
        return;
    // The folder is read when a run starts, so pictures put into it later are shown too; an
    // empty folder is only empty for now, and is added without a question.
    const int selected = static_cast<int>(SendMessageW(m_listBox, LB_GETCURSEL, 0, 0));
    const WriteResult written = m_list.append({ chosen.path });
    showEntries(selected);
    showCount();
    reportFailure(
        written, "The picture list could not be saved, so the chosen folder was not added.");
}

bool PictureListEditor::confirmDoubtfulFile(const std::string& path, std::string_view problem)
{
    const std::string text
        = "The file " + path + std::string(problem) + "\rAre you Sure you want to add it?";
    return showMessage(GetAncestor(m_page, GA_ROOT), "Error", text, MB_YESNO | MB_ICONQUESTION)
        == IDYES;
}

void PictureListEditor::deleteFile()
{
    const int row = static_cast<int>(SendMessageW(m_listBox, LB_GETCURSEL, 0, 0));
    WriteResult result = WriteResult::success();
    int nextSelection = -1;
    if (row < 0) {
        showMessage(GetAncestor(m_page, GA_ROOT), MessageTitle,
            m_list.count() == 0 ? "List is empty!" : "Choose a file to delete!",
            MB_OK | MB_ICONSTOP);
        result = m_list.save();
    } else {
        result = m_list.removeAt(row);
        nextSelection = result ? PictureList::selectionAfterRemoval(row, m_list.count()) : row;
    }
    showEntries(nextSelection);
    showCount();
    reportFailure(result, ListNotSaved);
}

void PictureListEditor::clearAll()
{
    const WriteResult result = m_list.clear();
    showEntries(-1);
    showCount();
    reportFailure(result, ListNotSaved);
}

void PictureListEditor::showEntries(int selection)
{
    SendMessageW(m_listBox, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_listBox, LB_RESETCONTENT, 0, 0);
    // The widest entry sets how far the list scrolls sideways.
    int widest = 0;
    const HDC context = GetDC(m_listBox);
    const HGDIOBJ oldFont = SelectObject(
        context, reinterpret_cast<HGDIOBJ>(SendMessageW(m_listBox, WM_GETFONT, 0, 0)));
    for (const std::string& entry : m_list.entries()) {
        const std::wstring text = toWide(entry);
        SendMessageW(m_listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SIZE size {};
        GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(context, oldFont);
    ReleaseDC(m_listBox, context);
    SendMessageW(m_listBox, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
    SendMessageW(m_listBox, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
    SendMessageW(m_listBox, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_listBox, nullptr, TRUE);
}

void PictureListEditor::showCount()
{
    const PictureList::CountText text = m_list.countText();
    setItemText(m_page, IDC_LBLNUM, text.number);
    setItemText(m_page, IDC_LBLNUMCAPTION, text.caption);
}

void PictureListEditor::reportFailure(const WriteResult& result, std::string_view what)
{
    if (!result)
        showSaveFailure(GetAncestor(m_page, GA_ROOT), what, result.reason());
}

} // namespace canvasfall::win32
