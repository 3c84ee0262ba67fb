// Works the settings dialog of a running "Canvasfall.scr /c" from outside, as clicks and drags
// arrive: through the messages its controls send. Exits with 0 when every control showed what it
// should; the test script then reads the registry for what the dialog wrote.
#include "platform/win32/setup/SetupIds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

constexpr const wchar_t* DialogTitle = L"Canvasfall Screensaver  by Orvanta Canvas Works";
constexpr auto Deadline = std::chrono::seconds(30);
// The numbers the system's file dialogs give their name box: an edit field (edt1 of dlgs.h),
// or a combo box with one inside (cmb13).
constexpr int FileNameEdit = 0x480;
constexpr int FileNameCombo = 0x47c;

int failures = 0;

// Waits a little while handling this thread's messages: a dialog owned by a window of ours
// sends that window messages (it disables it while it is open) and waits for their answer.
void pause()
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// Finds a top-level dialog by its title before the deadline.
HWND waitForDialog(const wchar_t* title)
{
    const auto end = std::chrono::steady_clock::now() + Deadline;
    while (std::chrono::steady_clock::now() < end) {
        if (const HWND window = FindWindowW(L"#32770", title))
            return window;
        pause();
    }
    return nullptr;
}

bool waitUntilGone(HWND window)
{
    const auto end = std::chrono::steady_clock::now() + Deadline;
    while (std::chrono::steady_clock::now() < end) {
        if (!IsWindow(window))
            return true;
        pause();
    }
    return false;
}

// The page of the dialog that holds the control.
HWND pageWith(HWND dialog, int id)
{
    struct Search {
        int id;
        HWND page;
    } search { id, nullptr };
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetParent(child) == GetAncestor(child, GA_ROOT) && GetDlgItem(child, s->id)) {
                s->page = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.page;
}

std::wstring text(HWND page, int id)
{
    wchar_t buffer[256] {};
    GetDlgItemTextW(page, id, buffer, 256);
    return buffer;
}

void expectText(HWND page, int id, const std::wstring& expected)
{
    const std::wstring shown = text(page, id);
    if (shown != expected) {
        std::fwprintf(stderr, L"control %d shows \"%ls\", not \"%ls\"\n", id, shown.c_str(),
            expected.c_str());
        ++failures;
    }
}

// What the dialog stored for a key, read as another program would.
std::wstring stored(const wchar_t* key)
{
    wchar_t value[64] {};
    DWORD bytes = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER,
            L"Software\\VB and VBA Program Settings\\Canvasfall\\Config", key, RRF_RT_REG_SZ,
            nullptr, value, &bytes)
        != ERROR_SUCCESS)
        return L"(missing)";
    return value;
}

// Every change is in the store the moment its control has handled it.
void expectStored(const wchar_t* key, const std::wstring& expected)
{
    const std::wstring value = stored(key);
    if (value != expected) {
        std::fwprintf(stderr, L"%ls is \"%ls\" in the registry, not \"%ls\"\n", key, value.c_str(),
            expected.c_str());
        ++failures;
    }
}

void scroll(HWND page, int id, WORD request, WORD position = 0)
{
    SendMessageW(page, WM_HSCROLL, MAKEWPARAM(request, position),
        reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

// A check box ticked or cleared as a click does it.
void setCheck(HWND page, int id, bool on)
{
    const HWND box = GetDlgItem(page, id);
    SendMessageW(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(box));
}

// Presses a button of a message box once it is up.
bool answer(const wchar_t* title, int button)
{
    const HWND box = waitForDialog(title);
    if (box == nullptr)
        return false;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    return waitUntilGone(box);
}

// A dialog that the window opened over itself, once it shows.
HWND waitForOwnedDialog(HWND owner)
{
    struct Search {
        HWND owner;
        HWND found;
    } search { owner, nullptr };
    const auto end = std::chrono::steady_clock::now() + Deadline;
    while (search.found == nullptr && std::chrono::steady_clock::now() < end) {
        pause();
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                wchar_t className[16] {};
                GetClassNameW(window, className, 16);
                if (GetWindow(window, GW_OWNER) == s->owner && IsWindowVisible(window)
                    && std::wstring(className) == L"#32770") {
                    s->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
    }
    return search.found;
}

// Picks a folder in the system's folder dialog as a person who types its path does.
bool pickFolder(HWND owner, const std::wstring& path)
{
    const HWND picker = waitForOwnedDialog(owner);
    if (picker == nullptr)
        return false;
    // The name box of the system's file dialogs, or the edit field inside it.
    HWND name = GetDlgItem(picker, FileNameEdit);
    if (name == nullptr)
        name = FindWindowExW(GetDlgItem(picker, FileNameCombo), nullptr, L"Edit", nullptr);
    if (name == nullptr)
        return false;
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return waitUntilGone(picker);
}

// "/c:HWND": the dialog belongs to that window, which it keeps disabled while it is open.
int checkOwnedDialog(const wchar_t* program)
{
    const HWND owner = CreateWindowExW(0, L"STATIC", L"Canvasfall test owner",
        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" /c:"
        + std::to_wstring(reinterpret_cast<ULONG_PTR>(owner));
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
            &startup, &process)) {
        std::fputs("the program could not be started\n", stderr);
        return 1;
    }
    const HWND dialog = waitForDialog(DialogTitle);
    while (dialog != nullptr && !IsWindowVisible(dialog))
        pause();
    if (dialog == nullptr || GetWindow(dialog, GW_OWNER) != owner) {
        std::fputs("the dialog of /c:HWND does not belong to that window\n", stderr);
        return 1;
    }
    // The first run emptied the list: a list that opens empty shows no count until it changes.
    const HWND painting = pageWith(dialog, IDC_LBLNUM);
    if (painting == nullptr) {
        std::fputs("the owned dialog has no pages\n", stderr);
        return 1;
    }
    expectText(painting, IDC_LBLNUM, L"");
    expectText(painting, IDC_LBLNUMCAPTION, L"Files in List");
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_CMDOK, BN_CLICKED), 0);
    if (!answer(L"No File Warning", IDYES) || !waitUntilGone(dialog)) {
        std::fputs("Yes did not close the owned dialog\n", stderr);
        return 1;
    }
    const auto end = std::chrono::steady_clock::now() + Deadline;
    while (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT
        && std::chrono::steady_clock::now() < end)
        pause();
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    if (status != 0 || !IsWindowEnabled(owner)) {
        std::fputs("the program did not end well, or left its owner disabled\n", stderr);
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

// "captions LANGUAGE": the dialog of a "/c" started in that language (de, fr or en) shows its
// title and captions in it; Close then ends it (the script gave it a list, so it asks nothing).
// The texts are here rather than on the command line, which Wine converts through the system's
// locale, and that may lack the letters.
int checkCaptions(const std::wstring& language)
{
    const struct {
        const wchar_t* language;
        const wchar_t* title;
        const wchar_t* about;
        const wchar_t* addFolder;
    } languages[] = {
        { L"de", L"Canvasfall-Bildschirmschoner  von Orvanta Canvas Works", L"\u00dc&ber",
            L"&Ordner hinzuf\u00fcgen" },
        { L"fr", L"\u00c9conomiseur d\u2019\u00e9cran Canvasfall  par Orvanta Canvas Works",
            L"\u00c0 &propos", L"Ajouter un &dossier" },
        { L"en", DialogTitle, L"&About", L"Add Fo&lder" },
    };
    const auto* texts = std::find_if(std::begin(languages), std::end(languages),
        [&](const auto& entry) { return language == entry.language; });
    if (texts == std::end(languages)) {
        std::fwprintf(stderr, L"no captions known for \"%ls\"\n", language.c_str());
        return 1;
    }
    const wchar_t* title = texts->title;
    const HWND dialog = waitForDialog(title);
    if (dialog == nullptr) {
        std::fputs("no dialog with the language's title within the deadline\n", stderr);
        return 1;
    }
    HWND painting = nullptr;
    const auto end = std::chrono::steady_clock::now() + Deadline;
    while ((painting == nullptr || !IsWindowVisible(dialog))
        && std::chrono::steady_clock::now() < end) {
        pause();
        painting = pageWith(dialog, IDC_CMDADDFOLDER);
    }
    if (painting == nullptr) {
        std::fputs("the dialog has no pages\n", stderr);
        return 1;
    }
    expectText(dialog, IDC_CMDABOUT, texts->about);
    expectText(painting, IDC_CMDADDFOLDER, texts->addFolder);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_CMDOK, BN_CLICKED), 0);
    if (!waitUntilGone(dialog)) {
        std::fputs("Close did not close the dialog\n", stderr);
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int wmain(int argumentCount, wchar_t** arguments)
{
    if (argumentCount == 3 && std::wstring(arguments[1]) == L"owned")
        return checkOwnedDialog(arguments[2]);
    if (argumentCount == 3 && std::wstring(arguments[1]) == L"captions")
        return checkCaptions(arguments[2]);

    const HWND dialog = waitForDialog(DialogTitle);
    if (dialog == nullptr) {
        std::fputs("no settings dialog within the deadline\n", stderr);
        return 1;
    }
    // The dialog can be found while it is still making its pages; it is ready once it shows.
    HWND painting = nullptr;
    HWND music = nullptr;
    const auto end = std::chrono::steady_clock::now() + Deadline;
    while ((painting == nullptr || music == nullptr || !IsWindowVisible(dialog))
        && std::chrono::steady_clock::now() < end) {
        pause();
        painting = pageWith(dialog, IDC_OPTGO0);
        music = pageWith(dialog, IDC_CHKMIDI0);
    }
    if (painting == nullptr || music == nullptr) {
        std::fputs("the dialog has no pages\n", stderr);
        return 1;
    }

    // The captions come from the setup core when the dialog opens, with keys of their own.
    expectText(dialog, IDC_CMDABOUT, L"&About");
    expectText(painting, IDC_CMDADDFOLDER, L"Add Fo&lder");
    expectText(painting, IDC_CMDEXCLUDEFOLDER, L"E&xclude Folder");
    expectText(painting, IDC_LBLMINPICTURESIZE, L"Leave out pictures smaller &than");
    expectText(painting, IDC_CHKSHUFFLE, L"&Shuffle the pictures");
    expectText(music, IDC_CMDTEST0 + 9, L"Test MIDI");
    expectText(music, IDC_LBLKEYQ, L"\"Q\" Key: Stops the Music");

    // The dialog opens with the first-run values on a fresh store.
    expectText(painting, IDC_LBLSPEED, L"Speed 80%");
    expectText(painting, IDC_LBLFILTER, L"100");
    expectText(music, IDC_LBLDELAY, L"5 seconds");
    expectText(music, IDC_TXTMOUSES, L"4");

    // The script put a file and a folder in the list: a folder stands for all of its pictures,
    // so the count tells the two apart, and goes back to counting files once it is gone.
    expectText(painting, IDC_LBLNUM, L"1 file, 1 folder");
    expectText(painting, IDC_LBLNUMCAPTION, L"in List");
    SendMessageW(GetDlgItem(painting, IDC_CMDCLEAR), BM_CLICK, 0, 0);
    expectText(painting, IDC_LBLNUM, L"0");
    expectText(painting, IDC_LBLNUMCAPTION, L"Files in List");

    // Add Folder puts the picked folder's path in the list as a line of its own.
    const std::wstring folder = L"C:\\Orvanta\\Canvasfall\\Holiday";
    PostMessageW(GetDlgItem(painting, IDC_CMDADDFOLDER), BM_CLICK, 0, 0);
    if (!pickFolder(dialog, folder)) {
        std::fputs("Add Folder showed no folder dialog that took a folder\n", stderr);
        return 1;
    }
    expectText(painting, IDC_LBLNUM, L"0 files, 1 folder");
    expectText(painting, IDC_LBLNUMCAPTION, L"in List");
    wchar_t line[MAX_PATH] {};
    SendDlgItemMessageW(painting, IDC_LIST1, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    if (folder != line) {
        std::fwprintf(stderr, L"the list shows \"%ls\", not the folder\n", line);
        ++failures;
    }
    // Exclude Folder keeps a folder inside the list's folder in a file of its own, which the
    // script reads; the list stays as it was.
    PostMessageW(GetDlgItem(painting, IDC_CMDEXCLUDEFOLDER), BM_CLICK, 0, 0);
    if (!pickFolder(dialog, folder + L"\\Junk")) {
        std::fputs("Exclude Folder showed no folder dialog that took a folder\n", stderr);
        return 1;
    }
    expectText(painting, IDC_LBLNUM, L"0 files, 1 folder");
    if (SendDlgItemMessageW(painting, IDC_LIST1, LB_GETCOUNT, 0, 0) != 1) {
        std::fputs("Exclude Folder changed the list\n", stderr);
        ++failures;
    }
    SendMessageW(GetDlgItem(painting, IDC_CMDCLEAR), BM_CLICK, 0, 0);

    // The script stored Fit as 0; the other two are missing and show what a run reads for them.
    // Showing them writes nothing, a click writes at once.
    const struct {
        int id;
        const wchar_t* key;
        bool shown;
        const wchar_t* storedBefore;
    } switches[] = {
        { IDC_CHKFIT, L"Fit", false, L"0" },
        { IDC_CHKSHUFFLE, L"Shuffle", false, L"(missing)" },
        { IDC_CHKALLSCREENS, L"AllScreens", true, L"(missing)" },
    };
    for (const auto& option : switches) {
        if ((IsDlgButtonChecked(painting, option.id) == BST_CHECKED) != option.shown) {
            std::fwprintf(stderr, L"the box of %ls does not show the stored value\n", option.key);
            ++failures;
        }
        expectStored(option.key, option.storedBefore);
        SendMessageW(GetDlgItem(painting, option.id), BM_CLICK, 0, 0);
        expectStored(option.key, option.shown ? L"0" : L"1");
    }

    // The smallest picture's box shows what a run reads while the key is missing, and stores
    // what is typed, a number beyond the range as the range's end.
    expectText(painting, IDC_SPNMINPICTURESIZE, L"200");
    expectStored(L"MinPictureSize", L"(missing)");
    SetDlgItemTextW(painting, IDC_SPNMINPICTURESIZE, L"150");
    expectStored(L"MinPictureSize", L"150");
    SetDlgItemTextW(painting, IDC_SPNMINPICTURESIZE, L"");
    expectStored(L"MinPictureSize", L"150");
    SetDlgItemTextW(painting, IDC_SPNMINPICTURESIZE, L"9000");
    expectStored(L"MinPictureSize", L"2000");
    SetDlgItemTextW(painting, IDC_SPNMINPICTURESIZE, L"0");
    expectStored(L"MinPictureSize", L"0");

    SendMessageW(GetDlgItem(painting, IDC_OPTGO0 + 3), BM_CLICK, 0, 0);
    expectStored(L"Paint", L"3");
    SendMessageW(GetDlgItem(painting, IDC_OPTBG0 + 2), BM_CLICK, 0, 0);
    expectStored(L"BG", L"2");
    scroll(painting, IDC_FLATSCROLLBAR1, SB_THUMBTRACK, 600);
    expectText(painting, IDC_LBLSPEED, L"Speed 2%");
    expectStored(L"Speed", L"600");
    scroll(painting, IDC_SCRLLFILTER, SB_PAGELEFT);
    expectText(painting, IDC_LBLFILTER, L"50");
    expectStored(L"Filter", L"50");
    scroll(music, IDC_HSBDELAY, SB_LINERIGHT);
    expectText(music, IDC_LBLDELAY, L"6 seconds");
    expectStored(L"Delay", L"6");
    // The bar stops at its minimum of 2 however far it is pushed.
    scroll(music, IDC_HSBMOUSES, SB_LEFT);
    scroll(music, IDC_HSBMOUSES, SB_LINELEFT);
    expectText(music, IDC_TXTMOUSES, L"2");
    expectStored(L"MouseSen", L"2");
    setCheck(music, IDC_CHKMIDI0 + 4, false);
    expectStored(L"MIDI5", L"0");
    setCheck(music, IDC_CHKCALENDAR, true);
    expectStored(L"Calendar", L"1");
    setCheck(music, IDC_CHKMUSIC, false);
    expectStored(L"Music", L"0");

    const HWND soundOff = GetDlgItem(music, IDC_CBOSOUNDOFF);
    SendMessageW(soundOff, CB_SETCURSEL, 0, 0); // "Never"
    SendMessageW(music, WM_COMMAND, MAKEWPARAM(IDC_CBOSOUNDOFF, CBN_SELCHANGE),
        reinterpret_cast<LPARAM>(soundOff));
    expectStored(L"SoundOff", L"0");
    SendMessageW(soundOff, CB_SETCURSEL, 6, 0); // "10"
    SendMessageW(music, WM_COMMAND, MAKEWPARAM(IDC_CBOSOUNDOFF, CBN_SELCHANGE),
        reinterpret_cast<LPARAM>(soundOff));
    expectStored(L"SoundOff", L"10");
    // Text typed into the box is not a pick and is never stored.
    SetWindowTextW(soundOff, L"77");
    SendMessageW(music, WM_COMMAND, MAKEWPARAM(IDC_CBOSOUNDOFF, CBN_EDITCHANGE),
        reinterpret_cast<LPARAM>(soundOff));
    expectStored(L"SoundOff", L"10");

    // Restore Settings writes the first-run values, shows them and says so; the script checks
    // the registry afterwards.
    PostMessageW(music, WM_COMMAND, MAKEWPARAM(IDC_CMDRESTORE, BN_CLICKED),
        reinterpret_cast<LPARAM>(GetDlgItem(music, IDC_CMDRESTORE)));
    if (!answer(L"Orvanta Canvasfall", IDOK)) {
        std::fputs("Restore Settings did not say the settings were restored\n", stderr);
        return 1;
    }
    expectText(painting, IDC_LBLSPEED, L"Speed 80%");
    expectText(music, IDC_LBLDELAY, L"5 seconds");
    expectText(music, IDC_TXTMOUSES, L"4");
    // It leaves the three switches as they were.
    if (IsDlgButtonChecked(music, IDC_CHKMIDI0 + 4) != BST_CHECKED
        || IsDlgButtonChecked(painting, IDC_OPTGO0 + 1) != BST_CHECKED
        || IsDlgButtonChecked(painting, IDC_CHKFIT) != BST_CHECKED
        || IsDlgButtonChecked(painting, IDC_CHKALLSCREENS) != BST_UNCHECKED) {
        std::fputs("Restore Settings did not show the restored values\n", stderr);
        ++failures;
    }

    // Close with an empty list asks first; No keeps the dialog, Yes closes it.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_CMDOK, BN_CLICKED), 0);
    if (!answer(L"No File Warning", IDNO)) {
        std::fputs("Close with an empty list did not ask, or No was not taken\n", stderr);
        return 1;
    }
    if (!IsWindow(dialog)) {
        std::fputs("the dialog closed although No was the answer\n", stderr);
        return 1;
    }
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_CMDOK, BN_CLICKED), 0);
    if (!answer(L"No File Warning", IDYES) || !waitUntilGone(dialog)) {
        std::fputs("Yes did not close the dialog\n", stderr);
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
