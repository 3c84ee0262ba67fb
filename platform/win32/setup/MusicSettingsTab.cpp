/*
 * Shows music and timing settings on one dialog tab and writes each change through the
 * SettingWriter the moment the person makes it. initialize must run on the created page before
 * load, because load sets the two bars that initialize builds. handle sends each scroll message to
 * the bar that raised it and each command to command. command writes check states, stores picks
 * from the sound-off list, or calls the Requests callbacks to test a song, stop a test or restore
 * settings.
 */
#include "MusicSettingsTab.h"

#include "ControlTexts.h"
#include "DialogControls.h"
#include "SettingWriter.h"
#include "SetupIds.h"
#include "platform/win32/system/WideText.h"
#include "setup/DialogTexts.h"
#include "setup/SettingDisplay.h"
#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <string>

namespace canvasfall::win32 {

namespace {

// Reduces a check box to the 1 or 0 that is stored for it; any state other than checked counts as
// 0.
int checkState(HWND page, int id)
{
    return IsDlgButtonChecked(page, id) == BST_CHECKED ? 1 : 0;
}

} // namespace

MusicSettingsTab::MusicSettingsTab(SettingWriter& writer, Requests requests)
    : m_writer(writer)
    , m_requests(std::move(requests))
{
}

void MusicSettingsTab::initialize(HWND tooltips)
{
    applyControlTexts(m_page, DialogPage::MusicSettings, tooltips);
    m_delay = SettingBar(m_page, "hsbDelay");
    m_mouseSensitivity = SettingBar(m_page, "hsbMouseS");
}

void MusicSettingsTab::load(const SettingsStore& store)
{
    auto showCheck = [&](int id, std::string_view key) {
        CheckDlgButton(m_page, id, displayedSetting(store, key) == 1 ? BST_CHECKED : BST_UNCHECKED);
    };
    showCheck(IDC_CHKMUSIC, Key::Music);
    // The song boxes have consecutive ids, so box i stands for song i + 1, since songKey numbers
    // songs from 1.
    for (int i = 0; i < SongCount; ++i)
        showCheck(IDC_CHKMIDI0 + i, songKey(i + 1));
    showCheck(IDC_CHKCALENDAR, Key::Calendar);

    // A stored number the list lacks (written by another program) joins it, so the box shows
    // what the screensaver will do.
    const std::string shown = soundOffDisplayText(store.value(Key::SoundOff));
    const HWND soundOff = GetDlgItem(m_page, IDC_CBOSOUNDOFF);
    SendMessageW(soundOff, CB_RESETCONTENT, 0, 0);
    // If no choice equals the shown text, shownIndex stays -1, and CB_SETCURSEL with -1 leaves the
    // box with no selection.
    int shownIndex = -1;
    for (const std::string& choice : soundOffChoices(shown)) {
        const LRESULT index = SendMessageW(
            soundOff, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(choice).c_str()));
        // The index is taken from CB_ADDSTRING rather than from the loop's count, so it stays
        // right even if the box sorts its strings.
        if (choice == shown)
            shownIndex = static_cast<int>(index);
    }
    SendMessageW(soundOff, CB_SETCURSEL, static_cast<WPARAM>(shownIndex), 0);

    m_delay.setValue(displayedSetting(store, Key::Delay));
    m_mouseSensitivity.setValue(displayedSetting(store, Key::MouseSen));
    // The bars clamp what they are given, so the captions show the value read back from each bar
    // rather than the raw stored number.
    showDelay(m_delay.value());
    showMouseSensitivity(m_mouseSensitivity.value());
}

INT_PTR MusicSettingsTab::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL: {
        const auto bar = reinterpret_cast<HWND>(lParam);
        // lParam is the handle of the bar that scrolled. A message from any other bar is still
        // answered TRUE, but nothing is written.
        if (bar == m_delay.window()) {
            const int delay = m_delay.scroll(wParam);
            showDelay(delay);
            m_writer.write(Key::Delay, delay);
        } else if (bar == m_mouseSensitivity.window()) {
            const int sensitivity = m_mouseSensitivity.scroll(wParam);
            showMouseSensitivity(sensitivity);
            m_writer.write(Key::MouseSen, sensitivity);
        }
        return TRUE;
    }
    case WM_COMMAND:
        // LOWORD is the control id and HIWORD the notification code. FALSE leaves unhandled
        // commands to the dialog's default processing.
        return command(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

bool MusicSettingsTab::command(int id, int notification)
{
    // A pick from the list, by mouse or arrow keys; text typed into the box is never stored.
    if (id == IDC_CBOSOUNDOFF) {
        if (notification == CBN_SELCHANGE)
            pickSoundOff();
        return true;
    }
    // Past the combo box, only clicks matter; any other notification from a button is left
    // unhandled.
    if (notification != BN_CLICKED)
        return false;
    if (id == IDC_CHKMUSIC) {
        m_writer.write(Key::Music, checkState(m_page, id));
    } else if (id == IDC_CHKCALENDAR) {
        m_writer.write(Key::Calendar, checkState(m_page, id));
    } else if (id >= IDC_CHKMIDI0 && id < IDC_CHKMIDI0 + SongCount) {
        // For example, the box at IDC_CHKMIDI0 + 2 writes the key of song 3.
        m_writer.write(songKey(id - IDC_CHKMIDI0 + 1), checkState(m_page, id));
    } else if (id >= IDC_CMDTEST0 && id < IDC_CMDTEST0 + SongCount) {
        m_requests.testSong(id - IDC_CMDTEST0 + 1);
    } else if (id == IDC_COMMAND1) {
        m_requests.stopTest();
    } else if (id == IDC_CMDRESTORE) {
        m_requests.restore();
    } else {
        return false;
    }
    return true;
}

void MusicSettingsTab::pickSoundOff()
{
    const HWND soundOff = GetDlgItem(m_page, IDC_CBOSOUNDOFF);
    const LRESULT index = SendMessageW(soundOff, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL returns -1 when nothing is picked, and in that case nothing is written.
    if (index < 0)
        return;
    std::wstring text(
        static_cast<std::size_t>(SendMessageW(soundOff, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(soundOff, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    // The picked entry's display text is turned back into its stored form before it is written.
    m_writer.write(Key::SoundOff, soundOffStoredText(toUtf8(text)));
}

void MusicSettingsTab::showDelay(int value)
{
    setItemText(m_page, IDC_LBLDELAY, DialogTexts::delayCaption(value));
}

void MusicSettingsTab::showMouseSensitivity(int value)
{
    // Mouse sensitivity shows the bare number, while the delay goes through a caption built from
    // its value.
    setItemText(m_page, IDC_TXTMOUSES, std::to_string(value));
}

} // namespace canvasfall::win32
