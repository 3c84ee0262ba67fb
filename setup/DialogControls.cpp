#include "DialogControls.h"

#include "store/SettingsTable.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace canvasfall {

namespace {

constexpr const char* TechniqueTip = "How the picture is painted on your screen.  Just play "
                                     "around until you find a technique you like";
constexpr const char* BackgroundTip = "If your picture file does not fill the entire screen "
                                      "this color will serve as the background";

// Option captions in the order of the stored values.
constexpr const char* TechniqueCaptions[] = { "Full Color", "RGB (Red-Green-Blue)",
    "Black and White", "Black and White and Color", "Dark to Light" };
constexpr const char* BackgroundCaptions[] = { "White", "Black", "Gray" };

DialogControl control(std::string name, DialogPage page, ControlKind kind, std::string caption,
    std::string tooltip = {}, std::string accessibleName = {})
{
    DialogControl made { std::move(name), page, kind, std::move(caption), std::move(tooltip),
        std::move(accessibleName), {} };
    return made;
}

// A control that edits a setting: its range is the settings table's.
DialogControl setting(DialogControl made, std::string key, int singleStep = 0, int pageStep = 0)
{
    const SettingSpec* row = findSetting(key);
    assert(row);
    made.key = std::move(key);
    made.minimum = row->minimum;
    made.maximum = row->maximum;
    made.singleStep = singleStep;
    made.pageStep = pageStep;
    return made;
}

DialogControl option(DialogControl made, const char* key, int value)
{
    made = setting(std::move(made), key);
    made.value = value;
    return made;
}

std::vector<DialogControl> frameControls()
{
    constexpr DialogPage Frame = DialogPage::Frame;
    return {
        control("cmdAbout", Frame, ControlKind::Button, "&About"),
        control("cmdWebsite", Frame, ControlKind::Button, "&Our website",
            "An Internet connection must be made first"),
        control("cmdHelp", Frame, ControlKind::Button, "&Help",
            "Opens the user's guide installed with Canvasfall"),
        control("cmdOK", Frame, ControlKind::Button, "&Close", "Exit"),
    };
}

std::vector<DialogControl> paintingControls()
{
    constexpr DialogPage Page = DialogPage::PaintingOptions;
    std::vector<DialogControl> controls;
    controls.push_back(control("Frame2", Page, ControlKind::GroupBox, " PAINTING OPTIONS ",
        TechniqueTip, "Painting options"));
    for (int i = 0; i < int(std::size(TechniqueCaptions)); ++i)
        controls.push_back(option(control(techniqueName(i), Page, ControlKind::RadioButton,
                                      TechniqueCaptions[i], TechniqueTip),
            Key::Paint, i));
    controls.push_back(control("lblFilterHeading", Page, ControlKind::Label, "FILTER"));
    controls.push_back(control("lblFilter", Page, ControlKind::Label, "100", {}, "Filter value"));
    controls.push_back(setting(control("scrllFilter", Page, ControlKind::ScrollBar, {},
                                   "Filter Setting for pixel selection. Use one for clip art "
                                   "types, Larger values for photo types. 0 for no filter.",
                                   "Filter"),
        Key::Filter, 1, 50));
    controls.push_back(
        control("lblFilterLow", Page, ControlKind::Label, "For Cartoonish graphics use 1"));
    controls.push_back(
        control("lblFilterHigh", Page, ControlKind::Label, "For Photos use around 100"));
    controls.push_back(control("lblSpeed", Page, ControlKind::Label, "SPEED"));
    controls.push_back(setting(control("FlatScrollBar1", Page, ControlKind::ScrollBar, {},
                                   "Speed of display. How long it takes to paint", "Speed"),
        Key::Speed, 1, 3000));
    controls.push_back(
        control("lblSpeedHint", Page, ControlKind::Label, "The speed the picture is painted"));
    controls.push_back(control(
        "Frame1", Page, ControlKind::GroupBox, " BACK COLOR ", BackgroundTip, "Back color"));
    for (int i = 0; i < int(std::size(BackgroundCaptions)); ++i)
        controls.push_back(option(control(backgroundName(i), Page, ControlKind::RadioButton,
                                      BackgroundCaptions[i], BackgroundTip),
            Key::BG, i));
    // Unticked, a picture larger than the screen is centred at its natural size and cut.
    controls.push_back(setting(
        control("chkFit", Page, ControlKind::CheckBox, "Shrink pictures larger than the screen"),
        Key::Fit));
    controls.push_back(control("List1", Page, ControlKind::ListBox, {},
        "Add your pictures here. Click the ADD FILES button below", "Picture list"));
    // The frame's buttons are reachable from every page, so the list's buttons take other keys
    // than About, Close and Help.
    controls.push_back(
        control("CmdAdd", Page, ControlKind::Button, "Add &Files", "Add your pictures"));
    controls.push_back(control("cmdAddFolder", Page, ControlKind::Button, "Add Fo&lder",
        "Add a folder: every picture in it and in its subfolders is shown"));
    controls.push_back(control("cmdExcludeFolder", Page, ControlKind::Button, "E&xclude Folder",
        "Leave out a folder inside one of the list's folders, with its subfolders. Choose an "
        "excluded folder again to show it again"));
    controls.push_back(
        control("cmdClear", Page, ControlKind::Button, "Cl&ear All", "Clear the entire list"));
    controls.push_back(control("CmdDelete", Page, ControlKind::Button, "&Delete File",
        "Highlight a picture file and then click DELETE FILE button"));
    controls.push_back(control("lblNum", Page, ControlKind::Label, {}, {}, "Number in list"));
    controls.push_back(control("lblNumCaption", Page, ControlKind::Label, "Files in List"));
    controls.push_back(setting(
        control("chkShuffle", Page, ControlKind::CheckBox, "&Shuffle the pictures"), Key::Shuffle));
    controls.push_back(
        setting(control("chkAllScreens", Page, ControlKind::CheckBox, "Paint on every &monitor"),
            Key::AllScreens));
    constexpr const char* MinimumSizeTip = "Icons and thumbnails in your folders are not shown. "
                                           "0 shows pictures of every size";
    controls.push_back(control("lblMinPictureSize", Page, ControlKind::Label,
        "Leave out pictures smaller &than", MinimumSizeTip));
    controls.push_back(setting(control("spnMinPictureSize", Page, ControlKind::SpinBox, {},
                                   MinimumSizeTip, "Smallest picture shown (pixels on each side)"),
        Key::MinPictureSize, 50));
    controls.push_back(control("lblMinPictureSizeUnit", Page, ControlKind::Label, "pixels"));
    return controls;
}

std::vector<DialogControl> musicControls()
{
    constexpr DialogPage Page = DialogPage::MusicSettings;
    std::vector<DialogControl> controls;
    controls.push_back(setting(
        control("chkMusic", Page, ControlKind::CheckBox, "PLAY MUSIC", "Turn the music on or off"),
        Key::Music));
    for (int song = 1; song <= SongCount; ++song) {
        const std::string number = std::to_string(song);
        controls.push_back(
            setting(control(songBoxName(song), Page, ControlKind::CheckBox, "MIDI " + number),
                songKey(song)));
        controls.push_back(control(
            songTestName(song), Page, ControlKind::Button, "Test MIDI", {}, "Test song " + number));
    }
    controls.push_back(control("Command1", Page, ControlKind::Button, "Stop MIDI Test"));
    controls.push_back(
        control("lblWhileRunning", Page, ControlKind::Label, "While the screensaver is running:"));
    controls.push_back(control("lblKeyQ", Page, ControlKind::Label, "\"Q\" Key: Stops the Music"));
    controls.push_back(control("lblKeyN", Page, ControlKind::Label, "\"N\" Key: Next Song"));
    controls.push_back(control("lblKeyS", Page, ControlKind::Label, "\"S\" Key: Start the Music"));
    controls.push_back(control("lblSoundOff", Page, ControlKind::Label, "Stop sound after:"));
    controls.push_back(setting(
        control("cboSoundOff", Page, ControlKind::ComboBox, {}, {}, "Stop sound after (minutes)"),
        Key::SoundOff));
    controls.push_back(control("lblSoundOffUnit", Page, ControlKind::Label, "minute(s)"));
    controls.push_back(control(
        "Frame6", Page, ControlKind::GroupBox, "CALENDAR / CLOCK", {}, "Calendar and clock"));
    controls.push_back(setting(control("chkCalendar", Page, ControlKind::CheckBox, "Show", {},
                                   "Show the calendar and clock"),
        Key::Calendar));
    controls.push_back(control("lblDelayHeading", Page, ControlKind::Label, "DELAY TIMER (seconds)",
        "Timer a picture will stay on the screen before the next picture is painted"));
    controls.push_back(
        setting(control("hsbDelay", Page, ControlKind::ScrollBar, {}, {}, "Delay timer (seconds)"),
            Key::Delay, 1, 1));
    controls.push_back(control("lblDelay", Page, ControlKind::Label, "0", {}, "Delay value"));
    controls.push_back(control("lblDelayHint", Page, ControlKind::Label, "Time between pictures"));
    controls.push_back(control("lblMouseHeading", Page, ControlKind::Label, "MOUSE SENSITIVITY",
        "How hard or soft you move the mouse to end the screensaver"));
    controls.push_back(
        setting(control("hsbMouseS", Page, ControlKind::ScrollBar, {}, {}, "Mouse sensitivity"),
            Key::MouseSen, 1, 1));
    controls.push_back(control("lblLightTouch", Page, ControlKind::Label, "Light Touch"));
    controls.push_back(
        control("txtMouseS", Page, ControlKind::ValueField, {}, {}, "Mouse sensitivity value"));
    controls.push_back(control("lblHeavyTouch", Page, ControlKind::Label, "HeavyTouch"));
    // Starting by itself: only where an idle watcher can be switched on with the setting.
    controls.push_back(
        setting(control("chkIdleStart", Page, ControlKind::CheckBox, "Start Canvasfall after",
                    "Start the screensaver by itself when nobody has used the "
                    "keyboard or the mouse"),
            Key::IdleMinutes));
    DialogControl minutes = setting(control("spnIdleMinutes", Page, ControlKind::SpinBox, {}, {},
                                        "Minutes of inactivity before Canvasfall starts"),
        Key::IdleMinutes, 1);
    // 0 is "off", which the check box says; the box offers the minutes of "on".
    minutes.minimum = std::max(minutes.minimum, 1);
    controls.push_back(std::move(minutes));
    controls.push_back(control("lblIdleUnit", Page, ControlKind::Label, "minutes of inactivity"));
    controls.push_back(control("cmdRestore", Page, ControlKind::Button, "&Restore Settings"));
    return controls;
}

std::vector<DialogControl> allControls()
{
    std::vector<DialogControl> controls = frameControls();
    for (auto&& page : { paintingControls(), musicControls() })
        controls.insert(controls.end(), page.begin(), page.end());
    return controls;
}

} // namespace

std::string songBoxName(int song)
{
    return "chkMidi" + std::to_string(song - 1);
}

std::string songTestName(int song)
{
    return "cmdTest" + std::to_string(song - 1);
}

std::string techniqueName(int value)
{
    return "OptGo" + std::to_string(value);
}

std::string backgroundName(int value)
{
    return "OptBG" + std::to_string(value);
}

std::span<const DialogControl> dialogControls()
{
    static const std::vector<DialogControl> controls = allControls();
    return controls;
}

const DialogControl& dialogControl(std::string_view name)
{
    const std::span<const DialogControl> controls = dialogControls();
    const auto found = std::find_if(controls.begin(), controls.end(),
        [name](const DialogControl& control) { return control.name == name; });
    assert(found != controls.end());
    return *found;
}

} // namespace canvasfall
