#include "Setup.h"

#include "DialogControls.h"
#include "SetupIds.h"
#include "music/MidiPlayer.h"
#include "platform/win32/system/WideText.h"
#include "setup/WebAddress.h"
#include "store/FirstRun.h"
#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <commctrl.h>
#include <shellapi.h>

namespace canvasfall::win32 {

namespace {

constexpr std::string_view ProductTitle = "Canvasfall Screensaver";
constexpr std::string_view InternetTip = "An Internet connection must be made first";
constexpr std::string_view GuideTip = "Opens the user's guide installed with Canvasfall";
constexpr const wchar_t* TabNames[] = { L"Painting Options", L"Music / Settings" };

// Hands a file or an address to the program the system opens it with.
void openWithSystem(HWND owner, const std::wstring& target)
{
    ShellExecuteW(owner, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace

Setup::Setup(
    SettingsStore& store, DataFolder dataFolder, MidiPlayer& player, std::filesystem::path guide)
    : m_store(store)
    , m_dataFolder(std::move(dataFolder))
    , m_player(player)
    , m_guide(std::move(guide))
    , m_writer(store)
    , m_paintingTab(m_writer, m_dataFolder.pictureList())
    , m_musicTab(m_writer,
          { [this](int song) { m_player.PlayFile(m_dataFolder.songFile(song).string()); },
              [this] { m_player.StopPlaying(); }, [this] { restoreSettings(); } })
{
    // Without this a fresh store would show the dialog's read defaults, which the screensaver
    // never uses, and the screensaver's first run would then overwrite every change made here.
    WriteResult firstRun = WriteResult::success();
    applyFirstRunRule(m_store, &firstRun);
    if (!firstRun)
        m_firstRunFailure = firstRun.reason();
}

void Setup::run(HWND owner)
{
    const INITCOMMONCONTROLSEX controls { sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES };
    InitCommonControlsEx(&controls);
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SETUP), owner,
        &Setup::procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Setup::procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<Setup*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->m_dialog = dialog;
        self->initialize();
        return TRUE;
    }
    auto* self = reinterpret_cast<Setup*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return self != nullptr ? self->handle(message, wParam, lParam) : FALSE;
}

void Setup::initialize()
{
    m_writer.setMessageOwner(m_dialog);
    m_writer.setShowStoredValues([this] { loadSettings(); });

    const HWND tabs = GetDlgItem(m_dialog, IDC_SSTAB1);
    for (int i = 0; i < int(std::size(TabNames)); ++i) {
        TCITEMW item {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(TabNames[i]);
        SendMessageW(
            tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }

    const HWND tooltips = createTooltips(m_dialog);
    addTooltip(tooltips, GetDlgItem(m_dialog, IDC_CMDWEBSITE), InternetTip);
    addTooltip(tooltips, GetDlgItem(m_dialog, IDC_CMDHELP), GuideTip);
    addTooltip(tooltips, GetDlgItem(m_dialog, IDC_CMDOK), "Exit");

    // The pages lie over the tab's display area, in the tab order after the tab control.
    RECT area {};
    GetWindowRect(tabs, &area);
    MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&area), 2);
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (SetupPage* page :
        { static_cast<SetupPage*>(&m_paintingTab), static_cast<SetupPage*>(&m_musicTab) }) {
        const HWND window = page->create(
            m_dialog, page == &m_paintingTab ? IDD_PAINTING_OPTIONS : IDD_MUSIC_SETTINGS, tooltips);
        SetWindowPos(window, tabs, area.left, area.top, area.right - area.left,
            area.bottom - area.top, SWP_NOACTIVATE);
    }
    loadSettings();
    showTab(0);

    if (!m_firstRunFailure.empty())
        PostMessageW(m_dialog, WM_APP, 0, 0);
}

void Setup::showTab(int index)
{
    SendMessageW(GetDlgItem(m_dialog, IDC_SSTAB1), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    ShowWindow(m_paintingTab.window(), index == 0 ? SW_SHOW : SW_HIDE);
    ShowWindow(m_musicTab.window(), index == 1 ? SW_SHOW : SW_HIDE);
}

INT_PTR Setup::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
        if (notice->idFrom == IDC_SSTAB1 && notice->code == TCN_SELCHANGE) {
            showTab(static_cast<int>(SendMessageW(notice->hwndFrom, TCM_GETCURSEL, 0, 0)));
            return TRUE;
        }
        return FALSE;
    }
    case WM_APP:
        // Told once the dialog is on screen, so the message has a window to sit on.
        showSaveFailure(m_dialog,
            "The first-run settings could not be saved; the screensaver will try again when it "
            "starts.",
            m_firstRunFailure);
        m_firstRunFailure.clear();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_CMDABOUT:
            showAbout();
            return TRUE;
        case IDC_CMDWEBSITE:
            openWebsite();
            return TRUE;
        case IDC_CMDHELP:
            openUserGuide();
            return TRUE;
        // Close, and the title bar's close box or Escape (IDCANCEL) ask the same question.
        case IDC_CMDOK:
        case IDCANCEL:
            if (listAllowsClosing())
                EndDialog(m_dialog, IDOK);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void Setup::loadSettings()
{
    m_paintingTab.load(m_store);
    m_musicTab.load(m_store);
}

void Setup::restoreSettings()
{
    const WriteResult result = restoreFirstRunValues(m_store);
    loadSettings();
    if (!result) {
        showSaveFailure(m_dialog, "The settings could not all be restored.", result.reason());
        return;
    }
    showMessage(m_dialog, MessageTitle, "Settings have been restored", MB_OK | MB_ICONINFORMATION);
}

void Setup::Navigate(const std::string& WebPageURL)
{
    if (const std::optional<std::string> address = openableWebAddress(WebPageURL)) {
        openWithSystem(m_dialog, toWide(*address));
        return;
    }
    showMessage(
        m_dialog, MessageTitle, refusedWebAddressMessage(WebPageURL), MB_OK | MB_ICONWARNING);
}

void Setup::openWebsite()
{
    const std::string address = webAddressSetting(m_store, Key::WebsiteUrl);
    if (address.empty()) {
        showMessage(m_dialog, MessageTitle,
            "No web site address is set. To open one with this button, set the text value "
                + std::string(Key::WebsiteUrl) + " to https://... under " + m_store.location()
                + ".",
            MB_OK | MB_ICONINFORMATION);
        return;
    }
    Navigate(address);
}

void Setup::openUserGuide()
{
    // A local page, so Help works without a network; its path is fixed by the installation and
    // never read from a setting, so it can only name that page.
    if (GetFileAttributesW(m_guide.c_str()) == INVALID_FILE_ATTRIBUTES) {
        showMessage(m_dialog, MessageTitle,
            "The user's guide " + toUtf8(m_guide.wstring()) + " is not installed.",
            MB_OK | MB_ICONWARNING);
        return;
    }
    openWithSystem(m_dialog, m_guide.wstring());
}

void Setup::showAbout()
{
    std::string text = "Canvasfall v 1.1\r\n"
                       "\r\n"
                       "Made by Orvanta Canvas Works\r\n"
                       "Pictures that paint themselves, region by region.\r\n"
                       "\r\n"
                       "User's guide: "
        + toUtf8(m_guide.wstring());
    const std::string website = webAddressSetting(m_store, Key::WebsiteUrl);
    if (!website.empty())
        text += "\r\nWebsite: " + website;
    showMessage(m_dialog, ProductTitle, text, MB_OK | MB_ICONINFORMATION);
}

bool Setup::listAllowsClosing()
{
    if (m_paintingTab.pictureListEditor().count() > 0)
        return true;
    return showMessage(m_dialog, "No File Warning",
               "There are no pictures in the list. This will create an error!  Do you wish to "
               "close anyway?",
               MB_YESNO | MB_ICONQUESTION)
        == IDYES;
}

} // namespace canvasfall::win32
