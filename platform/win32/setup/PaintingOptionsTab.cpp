/*
 * Mirrors the painting settings on one tab and writes every change the person makes at once
 * through the SettingWriter. The option groups, switches, minimum-size box and the filter and
 * speed bars are handled here, while the picture list buttons go to the PictureListEditor.
 * initialize builds the bars and the spin control's range from the control descriptions and
 * attaches the editor. load then shows the stored values, raising m_loadingMinimumSize so that
 * setting the box's text is not taken for an edit.
 */
#include "PaintingOptionsTab.h"

#include "ControlTexts.h"
#include "DialogControls.h"
#include "SettingWriter.h"
#include "SetupIds.h"
#include "setup/DialogControls.h"
#include "setup/SettingDisplay.h"
#include "store/SettingsTable.h"

#include <algorithm>
#include <commctrl.h>
#include <string>

namespace canvasfall::win32 {

namespace {

// The check boxes of the page and the settings they switch.
struct Switch {
    int id;
    const char* key;
};
// load and handle both walk this table, so a switch added here is both shown and written.
constexpr Switch Switches[] = {
    { IDC_CHKFIT, Key::Fit },
    { IDC_CHKSHUFFLE, Key::Shuffle },
    { IDC_CHKALLSCREENS, Key::AllScreens },
};

// How many options a group has: one for every value of its setting.
int optionCount(const char* key)
{
    // For example, a setting whose maximum is 3 gets four buttons, numbered up from the group's
    // first id. findSetting's result is used unchecked, so the key must exist in the settings
    // table.
    return findSetting(key)->maximum + 1;
}

} // namespace

PaintingOptionsTab::PaintingOptionsTab(
    SettingWriter& writer, PictureListFile listFile, DialogPrompts& prompts)
    : m_writer(writer)
    , m_pictureList(std::move(listFile), prompts)
{
}

void PaintingOptionsTab::initialize(HWND tooltips)
{
    applyControlTexts(m_page, DialogPage::PaintingOptions, tooltips);
    m_filter = SettingBar(m_page, "scrllFilter");
    m_speed = SettingBar(m_page, "FlatScrollBar1");
    m_pictureList.attach(m_page);
    const DialogControl& minimumSize = dialogControl("spnMinPictureSize");
    // The up-down control takes its range from the same description as the setting, so its arrows
    // stop at the setting's limits.
    SendDlgItemMessageW(m_page, IDC_SPNMINPICTURESIZEARROWS, UDM_SETRANGE32,
        static_cast<WPARAM>(minimumSize.minimum), static_cast<LPARAM>(minimumSize.maximum));
    // A single acceleration entry that starts at 0 seconds, so every arrow press moves the value
    // by singleStep.
    const UDACCEL step { 0, static_cast<UINT>(minimumSize.singleStep) };
    SendDlgItemMessageW(
        m_page, IDC_SPNMINPICTURESIZEARROWS, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&step));
}

void PaintingOptionsTab::load(const SettingsStore& store)
{
    // CheckRadioButton checks the button at the group's first id plus the stored value and clears
    // every other button in the group's id range.
    CheckRadioButton(m_page, IDC_OPTGO0, IDC_OPTGO0 + optionCount(Key::Paint) - 1,
        IDC_OPTGO0 + displayedSetting(store, Key::Paint));
    CheckRadioButton(m_page, IDC_OPTBG0, IDC_OPTBG0 + optionCount(Key::BG) - 1,
        IDC_OPTBG0 + displayedSetting(store, Key::BG));
    for (const Switch& option : Switches)
        CheckDlgButton(m_page, option.id,
            displayedSetting(store, option.key) == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Shown without writing it back: only the person's own changes are written.
    m_loadingMinimumSize = true;
    // SetDlgItemInt makes the edit box send EN_CHANGE to the page at once, so that notification
    // reaches minimumSizeEdited while the flag is still set.
    SetDlgItemInt(m_page, IDC_SPNMINPICTURESIZE,
        static_cast<UINT>(displayedSetting(store, Key::MinPictureSize)), FALSE);
    m_loadingMinimumSize = false;
    m_filter.setValue(displayedSetting(store, Key::Filter));
    m_speed.setValue(displayedSetting(store, Key::Speed));
    showFilter(m_filter.value());
    showSpeed(m_speed.value());
}

INT_PTR PaintingOptionsTab::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL: {
        // Both the thumb being dragged and every other move write at once.
        const auto bar = reinterpret_cast<HWND>(lParam);
        if (bar == m_filter.window()) {
            showFilter(m_filter.scroll(wParam));
            // The filter is stored as the label text that showFilter has just set, so the two
            // calls must stay in this order; swapped, the write would store the previous value.
            m_writer.write(Key::Filter, itemText(m_page, IDC_LBLFILTER));
        } else if (bar == m_speed.window()) {
            const int speed = m_speed.scroll(wParam);
            showSpeed(speed);
            m_writer.write(Key::Speed, speed);
        }
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // The edit box's EN_CHANGE is tested before the BN_CLICKED filter below, which would
        // otherwise reject it.
        if (id == IDC_SPNMINPICTURESIZE && HIWORD(wParam) == EN_CHANGE) {
            minimumSizeEdited();
            return TRUE;
        }
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        // For example, the button at IDC_OPTGO0 + 2 writes Paint as 2.
        if (id >= IDC_OPTGO0 && id < IDC_OPTGO0 + optionCount(Key::Paint)) {
            m_writer.write(Key::Paint, id - IDC_OPTGO0);
            return TRUE;
        }
        if (id >= IDC_OPTBG0 && id < IDC_OPTBG0 + optionCount(Key::BG)) {
            m_writer.write(Key::BG, id - IDC_OPTBG0);
            return TRUE;
        }
        for (const Switch& option : Switches) {
            if (id == option.id) {
                m_writer.write(option.key, IsDlgButtonChecked(m_page, id) == BST_CHECKED ? 1 : 0);
                return TRUE;
            }
        }
        // Every other id goes to the picture list editor, which answers false for ids that are not
        // its own.
        return m_pictureList.command(id) ? TRUE : FALSE;
    }
    default:
        return FALSE;
    }
}

void PaintingOptionsTab::minimumSizeEdited()
{
    if (m_loadingMinimumSize)
        return;
    // A box emptied on the way to another number is no value yet; a number typed beyond the
    // range is stored as the nearest the range allows, as the run would read it.
    BOOL read = FALSE;
    // With FALSE, the text is read as unsigned; read stays FALSE when the box is empty or does not
    // hold a number.
    const UINT typed = GetDlgItemInt(m_page, IDC_SPNMINPICTURESIZE, &read, FALSE);
    if (!read)
        return;
    const DialogControl& range = dialogControl("spnMinPictureSize");
    // Only the upper limit is applied here: with a maximum of 2000, a typed 5000 is stored as
    // 2000.
    m_writer.write(Key::MinPictureSize,
        static_cast<int>(std::min<UINT>(typed, static_cast<UINT>(range.maximum))));
}

void PaintingOptionsTab::showFilter(int value)
{
    setItemText(m_page, IDC_LBLFILTER, std::to_string(value));
}

void PaintingOptionsTab::showSpeed(int value)
{
    // The speed label shows a caption for the value, whereas the filter label shows the bare
    // number.
    setItemText(m_page, IDC_LBLSPEED, speedCaption(value));
}

} // namespace canvasfall::win32
