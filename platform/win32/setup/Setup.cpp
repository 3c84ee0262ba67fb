/*
 * Runs the settings dialog. The constructor wires both tabs to one SettingWriter, routes the music
 * tab's requests to the MIDI player and DialogFlow, and applies the first-run rule to the store.
 * run shows a modal dialog whose procedure keeps this object in DWLP_USER. initialize builds the
 * tab headers, the tooltips and both pages, shows the stored settings and opens the first tab.
 * handle then switches tabs, reports a first-run failure once the dialog is showing, and passes
 * the frame's buttons to DialogFlow.
 */
#include "Setup.h"

#include "ControlTexts.h"
#include "DialogControls.h"
#include "SetupIds.h"
#include "music/MidiPlayer.h"
#include "platform/win32/system/WideText.h"
#include "store/FirstRun.h"

#include <commctrl.h>

namespace canvasfall::win32 {

// Members are built in their declared order, so m_prompts, m_dataFolder and m_writer already exist
// when the flow and the tabs are given them. The lambdas capture this and run only later, from the
// music tab.
Setup::Setup(
    SettingsStore& store, DataFolder dataFolder, MidiPlayer& player, std::filesystem::path guide)
    : m_store(store)
    , m_dataFolder(std::move(dataFolder))
    , m_player(player)
    , m_flow(store, m_prompts, std::move(guide), { DialogTexts::SettingsPlace::Registry, false })
    , m_writer(store, m_prompts)
    , m_paintingTab(m_writer, m_dataFolder.pictureList(), m_prompts)
    , m_musicTab(m_writer,
          { [this](int song) { m_player.PlayFile(m_dataFolder.songFile(song).string()); },
              [this] { m_player.StopPlaying(); }, [this] { m_flow.restoreSettings(); } })
{
    // Without this a fresh store would show the dialog's read defaults, which the screensaver
    // never uses, and the screensaver's first run would then overwrite every change made here.
    WriteResult firstRun = WriteResult::success();
    // Any failure reason is kept so that it can be reported once the dialog has a window.
    applyFirstRunRule(m_store, &firstRun);
    if (!firstRun)
        m_firstRunFailure = firstRun.reason();
}

void Setup::run(HWND owner)
{
    // The tab and up-down control classes must be registered before the dialog template creates
    // those controls.
    const INITCOMMONCONTROLSEX controls { sizeof(INITCOMMONCONTROLSEX),
        ICC_TAB_CLASSES | ICC_UPDOWN_CLASS };
    InitCommonControlsEx(&controls);
    // this is passed as the init parameter and comes back as lParam of WM_INITDIALOG.
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SETUP), owner,
        &Setup::procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Setup::procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<Setup*>(lParam);
        // The pointer is stored before initialize runs, so messages sent while the pages are being
        // built already reach handle.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->m_dialog = dialog;
        self->initialize();
        return TRUE;
    }
    auto* self = reinterpret_cast<Setup*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG find no pointer and get default handling.
    return self != nullptr ? self->handle(message, wParam, lParam) : FALSE;
}

void Setup::initialize()
{
    m_prompts.setOwner(m_dialog);
    // A failed write and Restore Settings both reload both tabs from the store.
    m_writer.setShowStoredValues([this] { loadSettings(); });
    m_flow.setShowStoredValues([this] { loadSettings(); });
    SetWindowTextW(m_dialog, toWide(DialogTexts::windowTitle()).c_str());

    const HWND tabs = GetDlgItem(m_dialog, IDC_SSTAB1);
    const DialogPage pages[] = { DialogPage::PaintingOptions, DialogPage::MusicSettings };
    for (int i = 0; i < int(std::size(pages)); ++i) {
        std::wstring title = toWide(DialogTexts::pageTitle(pages[i]));
        TCITEMW item {};
        item.mask = TCIF_TEXT;
        item.pszText = title.data();
        SendMessageW(
            tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }

    const HWND tooltips = createTooltips(m_dialog);
    applyControlTexts(m_dialog, DialogPage::Frame, tooltips);

    // The pages lie over the tab's display area, in the tab order after the tab control.
    RECT area {};
    GetWindowRect(tabs, &area);
    // The tab control's screen rectangle, taken as two points, is mapped into the dialog's client
    // coordinates. TCM_ADJUSTRECT with FALSE then shrinks it to the display area below the tab
    // headers.
    MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&area), 2);
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (SetupPage* page :
        { static_cast<SetupPage*>(&m_paintingTab), static_cast<SetupPage*>(&m_musicTab) }) {
        const HWND window = page->create(
            m_dialog, page == &m_paintingTab ? IDD_PAINTING_OPTIONS : IDD_MUSIC_SETTINGS, tooltips);
        SetWindowPos(window, tabs, area.left, area.top, area.right - area.left,
            area.bottom - area.top, SWP_NOACTIVATE);
    }
    // The settings are loaded before the first tab is shown, so no page appears with its
    // template's default values.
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
            // TCN_SELCHANGE arrives after the selection has moved, so the new index is read from
            // the tab control.
            showTab(static_cast<int>(SendMessageW(notice->hwndFrom, TCM_GETCURSEL, 0, 0)));
            return TRUE;
        }
        return FALSE;
    }
    case WM_APP:
        // Told once the dialog is on screen, so the message has a window to sit on.
        m_flow.tellFirstRunFailure(m_firstRunFailure);
        // Cleared so that the failure is reported only once.
        m_firstRunFailure.clear();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_CMDABOUT:
            m_flow.showAbout();
            return TRUE;
        case IDC_CMDWEBSITE:
            m_flow.openWebsite();
            return TRUE;
        case IDC_CMDHELP:
            m_flow.openUserGuide();
            return TRUE;
        // Close, and the title bar's close box or Escape (IDCANCEL) ask the same question.
        case IDC_CMDOK:
        case IDCANCEL:
            // The dialog closes only when the flow accepts the current picture count, and it
            // always ends with IDOK.
            if (m_flow.listAllowsClosing(m_paintingTab.pictureListEditor().count()))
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

void Setup::Navigate(const std::string& WebPageURL)
{
    m_flow.Navigate(WebPageURL);
}

} // namespace canvasfall::win32
