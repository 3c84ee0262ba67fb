#include "PaintingOptionsTab.h"

#include "DialogControls.h"
#include "SettingWriter.h"
#include "SetupIds.h"
#include "setup/SettingDisplay.h"
#include "store/SettingsTable.h"

#include <string>

namespace canvasfall::win32 {

namespace {

constexpr int TechniqueCount = 5;
constexpr int BackgroundCount = 3;
constexpr int FilterSmallStep = 1;
constexpr int FilterLargeStep = 50;
constexpr int SpeedSmallStep = 1;
constexpr int SpeedLargeStep = 3000;

// The check boxes of the page and the settings they switch.
struct Switch {
    int id;
    const char* key;
};
constexpr Switch Switches[] = {
    { IDC_CHKFIT, Key::Fit },
    { IDC_CHKSHUFFLE, Key::Shuffle },
    { IDC_CHKALLSCREENS, Key::AllScreens },
};

} // namespace

PaintingOptionsTab::PaintingOptionsTab(SettingWriter& writer, PictureListFile listFile)
    : m_writer(writer)
    , m_pictureList(std::move(listFile))
{
}

void PaintingOptionsTab::initialize(HWND tooltips)
{
    m_filter = SettingBar(
        GetDlgItem(m_page, IDC_SCRLLFILTER), Key::Filter, FilterSmallStep, FilterLargeStep);
    m_speed = SettingBar(
        GetDlgItem(m_page, IDC_FLATSCROLLBAR1), Key::Speed, SpeedSmallStep, SpeedLargeStep);
    // A frame lets the mouse through to what lies under it, so its options carry its tip too.
    const auto addFrameTooltip = [&](int frame, int firstOption, int options, const char* tip) {
        addTooltip(tooltips, GetDlgItem(m_page, frame), tip);
        for (int i = 0; i < options; ++i)
            addTooltip(tooltips, GetDlgItem(m_page, firstOption + i), tip);
    };
    addFrameTooltip(IDC_FRAME2, IDC_OPTGO0, TechniqueCount,
        "How the picture is painted on your screen.  Just play around until you find a "
        "technique you like");
    addFrameTooltip(IDC_FRAME1, IDC_OPTBG0, BackgroundCount,
        "If your picture file does not fill the entire screen this color will serve as the "
        "background");
    addTooltip(tooltips, m_filter.window(),
        "Filter Setting for pixel selection. Use one for clip art types, Larger values for "
        "photo types. 0 for no filter.");
    addTooltip(tooltips, m_speed.window(), "Speed of display. How long it takes to paint");
    m_pictureList.attach(m_page, tooltips);
}

void PaintingOptionsTab::load(const SettingsStore& store)
{
    CheckRadioButton(m_page, IDC_OPTGO0, IDC_OPTGO0 + TechniqueCount - 1,
        IDC_OPTGO0 + displayedSetting(store, Key::Paint));
    CheckRadioButton(m_page, IDC_OPTBG0, IDC_OPTBG0 + BackgroundCount - 1,
        IDC_OPTBG0 + displayedSetting(store, Key::BG));
    for (const Switch& option : Switches)
        CheckDlgButton(m_page, option.id,
            displayedSetting(store, option.key) == 1 ? BST_CHECKED : BST_UNCHECKED);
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
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        if (id >= IDC_OPTGO0 && id < IDC_OPTGO0 + TechniqueCount) {
            m_writer.write(Key::Paint, id - IDC_OPTGO0);
            return TRUE;
        }
        if (id >= IDC_OPTBG0 && id < IDC_OPTBG0 + BackgroundCount) {
            m_writer.write(Key::BG, id - IDC_OPTBG0);
            return TRUE;
        }
        for (const Switch& option : Switches) {
            if (id == option.id) {
                m_writer.write(option.key, IsDlgButtonChecked(m_page, id) == BST_CHECKED ? 1 : 0);
                return TRUE;
            }
        }
        return m_pictureList.command(id) ? TRUE : FALSE;
    }
    default:
        return FALSE;
    }
}

void PaintingOptionsTab::showFilter(int value)
{
    setItemText(m_page, IDC_LBLFILTER, std::to_string(value));
}

void PaintingOptionsTab::showSpeed(int value)
{
    setItemText(m_page, IDC_LBLSPEED, speedCaption(value));
}

} // namespace canvasfall::win32
