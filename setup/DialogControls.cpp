/*
 * Builds the settings dialog's control table once: the frame's buttons, then the painting page,
 * then the music page, each in tab order. The helper control() translates the English texts,
 * setting() adds a stored key with the settings table's range and the given steps, and option()
 * adds the stored value a radio button stands for. dialogControls() keeps the result in a
 * function-local static, so every text is translated on the first call and a translation set later
 * does not change the table. dialogControl() finds an entry by its name.
 */
#include "DialogControls.h"

#include "store/SettingsTable.h"
#include "store/Translation.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace canvasfall {

namespace {

// Shared by the PAINTING OPTIONS group box and every technique radio button, so each of them shows
// the same tip.
constexpr const char* TechniqueTip = QT_TRANSLATE_NOOP("DialogControls",
    "How the picture is painted on your screen.  Just play "
    "around until you find a technique you like");
// Shared in the same way by the BACK COLOR group box and its three colour options.
constexpr const char* BackgroundTip = QT_TRANSLATE_NOOP("DialogControls",
    "If your picture file does not fill the entire screen "
    "this color will serve as the background");

// Option captions in the order of the stored values.
constexpr const char* TechniqueCaptions[] = { QT_TRANSLATE_NOOP("DialogControls", "Full Color"),
    QT_TRANSLATE_NOOP("DialogControls", "RGB (Red-Green-Blue)"),
    QT_TRANSLATE_NOOP("DialogControls", "Black and White"),
    QT_TRANSLATE_NOOP("DialogControls", "Black and White and Color"),
    QT_TRANSLATE_NOOP("DialogControls", "Dark to Light") };
// The index is the stored BG value: White 0, Black 1, Gray 2, which become the options OptBG0,
// OptBG1 and OptBG2.
constexpr const char* BackgroundCaptions[] = { QT_TRANSLATE_NOOP("DialogControls", "White"),
    QT_TRANSLATE_NOOP("DialogControls", "Black"), QT_TRANSLATE_NOOP("DialogControls", "Gray") };

// A null source gives an empty text, so a control without a caption, tip or accessible name holds
// an empty string there.
std::string translated(const char* source)
{
    return source ? translate("DialogControls", source) : std::string();
}

// The texts are the English sources, marked for the translators' tools; the control holds them
// in the language of the translation the shell set.
DialogControl control(std::string name, DialogPage page, ControlKind kind, const char* caption,
    const char* tooltip = nullptr, const char* accessibleName = nullptr)
{
    // The aggregate order follows DialogControl: name, page, kind, caption, tooltip, accessible
    // name, then an empty key; value, range and steps keep their default 0 until setting() or
    // option() fills them.
    DialogControl made { std::move(name), page, kind, translated(caption), translated(tooltip),
        translated(accessibleName), {} };
    return made;
}

// A control that edits a setting: its range is the settings table's.
DialogControl setting(DialogControl made, std::string key, int singleStep = 0, int pageStep = 0)
{
    // The key must be a row of the settings table; the assert checks that only where assertions
    // are compiled in.
    const SettingSpec* row = findSetting(key);
    assert(row);
    made.key = std::move(key);
    // The range comes from the table, so it is written in one place only; the steps are the
    // dialog's own and stay 0 when not given, as for a check box.
    made.minimum = row->minimum;
    made.maximum = row->maximum;
    made.singleStep = singleStep;
    made.pageStep = pageStep;
    return made;
}

DialogControl option(DialogControl made, const char* key, int value)
{
    // Every radio button of a group edits the same key and carries its own value: the third
    // technique option edits Key::Paint with value 2.
    made = setting(std::move(made), key);
    made.value = value;
    return made;
}

// The frame's four buttons, reachable from both pages, take the access keys A, O, H and C.
std::vector<DialogControl> frameControls()
{
    constexpr DialogPage Frame = DialogPage::Frame;
    return {
        control(
            "cmdAbout", Frame, ControlKind::Button, QT_TRANSLATE_NOOP("DialogControls", "&About")),
        control("cmdWebsite", Frame, ControlKind::Button,
            QT_TRANSLATE_NOOP("DialogControls", "&Our website"),
            QT_TRANSLATE_NOOP("DialogControls", "An Internet connection must be made first")),
        control("cmdHelp", Frame, ControlKind::Button, QT_TRANSLATE_NOOP("DialogControls", "&Help"),
            QT_TRANSLATE_NOOP(
                "DialogControls", "Opens the user's guide installed with Canvasfall")),
        control("cmdOK", Frame, ControlKind::Button, QT_TRANSLATE_NOOP("DialogControls", "&Close"),
            QT_TRANSLATE_NOOP("DialogControls", "Exit")),
    };
}

std::vector<DialogControl> paintingControls()
{
    constexpr DialogPage Page = DialogPage::PaintingOptions;
    std::vector<DialogControl> controls;
    controls.push_back(control("Frame2", Page, ControlKind::GroupBox,
        QT_TRANSLATE_NOOP("DialogControls", " PAINTING OPTIONS "), TechniqueTip,
        QT_TRANSLATE_NOOP("DialogControls", "Painting options")));
    // One radio button per caption: i runs from 0 to 4, giving OptGo0 to OptGo4 with values 0 to 4
    // for Key::Paint.
    for (int i = 0; i < int(std::size(TechniqueCaptions)); ++i)
        controls.push_back(option(control(techniqueName(i), Page, ControlKind::RadioButton,
                                      TechniqueCaptions[i], TechniqueTip),
            Key::Paint, i));
    controls.push_back(control("lblFilterHeading", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "FILTER")));
    // The caption "100" is not marked with QT_TRANSLATE_NOOP, so the translators' tools do not
    // collect it, although control() still passes it through translate; the accessible name says
    // what the figure is.
    controls.push_back(control("lblFilter", Page, ControlKind::Label, "100", nullptr,
        QT_TRANSLATE_NOOP("DialogControls", "Filter value")));
    // With no caption, spokenName() gives the accessible name "Filter"; a single step moves the
    // bar by 1 and a page step by 50.
    controls.push_back(setting(control("scrllFilter", Page, ControlKind::ScrollBar, nullptr,
                                   QT_TRANSLATE_NOOP("DialogControls",
                                       "Filter Setting for pixel selection. Use one for clip art "
                                       "types, Larger values for photo types. 0 for no filter."),
                                   QT_TRANSLATE_NOOP("DialogControls", "Filter")),
        Key::Filter, 1, 50));
    controls.push_back(control("lblFilterLow", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "For Cartoonish graphics use 1")));
    controls.push_back(control("lblFilterHigh", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "For Photos use around 100")));
    controls.push_back(control(
        "lblSpeed", Page, ControlKind::Label, QT_TRANSLATE_NOOP("DialogControls", "SPEED")));
    // Speed's bar moves by 1 per single step and by 3000 per page, within the range the table
    // gives Key::Speed.
    controls.push_back(setting(
        control("FlatScrollBar1", Page, ControlKind::ScrollBar, nullptr,
            QT_TRANSLATE_NOOP("DialogControls", "Speed of display. How long it takes to paint"),
            QT_TRANSLATE_NOOP("DialogControls", "Speed")),
        Key::Speed, 1, 3000));
    controls.push_back(control("lblSpeedHint", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "The speed the picture is painted")));
    controls.push_back(control("Frame1", Page, ControlKind::GroupBox,
        QT_TRANSLATE_NOOP("DialogControls", " BACK COLOR "), BackgroundTip,
        QT_TRANSLATE_NOOP("DialogControls", "Back color")));
    // The same pattern as the techniques: OptBG0 to OptBG2 with values 0 to 2 for Key::BG.
    for (int i = 0; i < int(std::size(BackgroundCaptions)); ++i)
        controls.push_back(option(control(backgroundName(i), Page, ControlKind::RadioButton,
                                      BackgroundCaptions[i], BackgroundTip),
            Key::BG, i));
    // Unticked, a picture larger than the screen is centred at its natural size and cut.
    controls.push_back(
        setting(control("chkFit", Page, ControlKind::CheckBox,
                    QT_TRANSLATE_NOOP("DialogControls", "Shrink pictures larger than the screen")),
            Key::Fit));
    // The picture list and the buttons after it, through CmdDelete, edit no setting, so their key
    // stays empty and their range 0.
    controls.push_back(control("List1", Page, ControlKind::ListBox, nullptr,
        QT_TRANSLATE_NOOP(
            "DialogControls", "Add your pictures here. Click the ADD FILES button below"),
        QT_TRANSLATE_NOOP("DialogControls", "Picture list")));
    // The frame's buttons are reachable from every page, so the list's buttons take other keys
    // than About, Close and Help.
    controls.push_back(control("CmdAdd", Page, ControlKind::Button,
        QT_TRANSLATE_NOOP("DialogControls", "Add &Files"),
        QT_TRANSLATE_NOOP("DialogControls", "Add your pictures")));
    // Access key L; together with F, X, E, D, S, M and T on this page, none clashes with the
    // frame's A, O, H and C.
    controls.push_back(control("cmdAddFolder", Page, ControlKind::Button,
        QT_TRANSLATE_NOOP("DialogControls", "Add Fo&lder"),
        QT_TRANSLATE_NOOP(
            "DialogControls", "Add a folder: every picture in it and in its subfolders is shown")));
    controls.push_back(control("cmdExcludeFolder", Page, ControlKind::Button,
        QT_TRANSLATE_NOOP("DialogControls", "E&xclude Folder"),
        QT_TRANSLATE_NOOP("DialogControls",
            "Leave out a folder inside one of the list's folders, with its subfolders. Choose an "
            "excluded folder again to show it again")));
    controls.push_back(control("cmdClear", Page, ControlKind::Button,
        QT_TRANSLATE_NOOP("DialogControls", "Cl&ear All"),
        QT_TRANSLATE_NOOP("DialogControls", "Clear the entire list")));
    controls.push_back(control("CmdDelete", Page, ControlKind::Button,
        QT_TRANSLATE_NOOP("DialogControls", "&Delete File"),
        QT_TRANSLATE_NOOP(
            "DialogControls", "Highlight a picture file and then click DELETE FILE button")));
    // There is no caption in the table, so plainCaption() is empty and spokenName() falls back to
    // "Number in list".
    controls.push_back(control("lblNum", Page, ControlKind::Label, nullptr, nullptr,
        QT_TRANSLATE_NOOP("DialogControls", "Number in list")));
    controls.push_back(control("lblNumCaption", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "Files in List")));
    controls.push_back(setting(control("chkShuffle", Page, ControlKind::CheckBox,
                                   QT_TRANSLATE_NOOP("DialogControls", "&Shuffle the pictures")),
        Key::Shuffle));
    controls.push_back(setting(control("chkAllScreens", Page, ControlKind::CheckBox,
                                   QT_TRANSLATE_NOOP("DialogControls", "Paint on every &monitor")),
        Key::AllScreens));
    // One tip for the label and for the spin box after it, so either shows the same text.
    constexpr const char* MinimumSizeTip = QT_TRANSLATE_NOOP("DialogControls",
        "Icons and thumbnails in your folders are not shown. 0 shows pictures of every size");
    controls.push_back(control("lblMinPictureSize", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "Leave out pictures smaller &than"), MinimumSizeTip));
    // The spin box moves in steps of 50 pixels; no page step is given, so that stays 0.
    controls.push_back(setting(
        control("spnMinPictureSize", Page, ControlKind::SpinBox, nullptr, MinimumSizeTip,
            QT_TRANSLATE_NOOP("DialogControls", "Smallest picture shown (pixels on each side)")),
        Key::MinPictureSize, 50));
    controls.push_back(control("lblMinPictureSizeUnit", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "pixels")));
    return controls;
}

// The music page: each song's check box and test button, then the sound, calendar, delay, mouse
// and idle-start settings, with Restore Settings last.
std::vector<DialogControl> musicControls()
{
    constexpr DialogPage Page = DialogPage::MusicSettings;
    std::vector<DialogControl> controls;
    controls.push_back(setting(control("chkMusic", Page, ControlKind::CheckBox,
                                   QT_TRANSLATE_NOOP("DialogControls", "PLAY MUSIC"),
                                   QT_TRANSLATE_NOOP("DialogControls", "Turn the music on or off")),
        Key::Music));
    // Songs count from 1 to SongCount, but the names count from 0, so song 1 gets chkMidi0 and
    // cmdTest0 through songBoxName() and songTestName().
    for (int song = 1; song <= SongCount; ++song) {
        const std::string number = std::to_string(song);
        DialogControl box = setting(control(songBoxName(song), Page, ControlKind::CheckBox,
                                        QT_TRANSLATE_NOOP("DialogControls", "MIDI %1")),
            songKey(song));
        // %1 is replaced only after the text is translated, so a translated caption keeps its own
        // placeholder; song 3 reads "MIDI 3" in English.
        box.caption = withValues(box.caption, { number });
        controls.push_back(std::move(box));
        DialogControl test = control(songTestName(song), Page, ControlKind::Button,
            QT_TRANSLATE_NOOP("DialogControls", "Test MIDI"), nullptr,
            QT_TRANSLATE_NOOP("DialogControls", "Test song %1"));
        // Every test button's caption is "Test MIDI", so only this name, "Test song 3" for song 3,
        // tells a screen reader which one has focus.
        test.accessibleName = withValues(test.accessibleName, { number });
        controls.push_back(std::move(test));
    }
    controls.push_back(control("Command1", Page, ControlKind::Button,
        QT_TRANSLATE_NOOP("DialogControls", "Stop MIDI Test")));
    controls.push_back(control("lblWhileRunning", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "While the screensaver is running:")));
    controls.push_back(control("lblKeyQ", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "\"Q\" Key: Stops the Music")));
    controls.push_back(control("lblKeyN", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "\"N\" Key: Next Song")));
    controls.push_back(control("lblKeyS", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "\"S\" Key: Start the Music")));
    controls.push_back(control("lblSoundOff", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "Stop sound after:")));
    // Its range is the table's for Key::SoundOff; no steps are given, so both stay 0.
    controls.push_back(
        setting(control("cboSoundOff", Page, ControlKind::ComboBox, nullptr, nullptr,
                    QT_TRANSLATE_NOOP("DialogControls", "Stop sound after (minutes)")),
            Key::SoundOff));
    controls.push_back(control("lblSoundOffUnit", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "minute(s)")));
    controls.push_back(control("Frame6", Page, ControlKind::GroupBox,
        QT_TRANSLATE_NOOP("DialogControls", "CALENDAR / CLOCK"), nullptr,
        QT_TRANSLATE_NOOP("DialogControls", "Calendar and clock")));
    controls.push_back(
        setting(control("chkCalendar", Page, ControlKind::CheckBox,
                    QT_TRANSLATE_NOOP("DialogControls", "Show"), nullptr,
                    QT_TRANSLATE_NOOP("DialogControls", "Show the calendar and clock")),
            Key::Calendar));
    controls.push_back(control("lblDelayHeading", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "DELAY TIMER (seconds)"),
        QT_TRANSLATE_NOOP("DialogControls",
            "Timer a picture will stay on the screen before the next picture is painted")));
    // Delay moves by 1 second for a single step and for a page step alike.
    controls.push_back(setting(control("hsbDelay", Page, ControlKind::ScrollBar, nullptr, nullptr,
                                   QT_TRANSLATE_NOOP("DialogControls", "Delay timer (seconds)")),
        Key::Delay, 1, 1));
    // Like "100" above, the caption "0" is not marked for the translators' tools.
    controls.push_back(control("lblDelay", Page, ControlKind::Label, "0", nullptr,
        QT_TRANSLATE_NOOP("DialogControls", "Delay value")));
    controls.push_back(control("lblDelayHint", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "Time between pictures")));
    controls.push_back(control("lblMouseHeading", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "MOUSE SENSITIVITY"),
        QT_TRANSLATE_NOOP(
            "DialogControls", "How hard or soft you move the mouse to end the screensaver")));
    // Mouse sensitivity moves by 1 for both kinds of step.
    controls.push_back(setting(control("hsbMouseS", Page, ControlKind::ScrollBar, nullptr, nullptr,
                                   QT_TRANSLATE_NOOP("DialogControls", "Mouse sensitivity")),
        Key::MouseSen, 1, 1));
    controls.push_back(control("lblLightTouch", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "Light Touch")));
    // Shows a value but edits none itself: there is no setting() call, so its key is empty.
    controls.push_back(control("txtMouseS", Page, ControlKind::ValueField, nullptr, nullptr,
        QT_TRANSLATE_NOOP("DialogControls", "Mouse sensitivity value")));
    controls.push_back(control("lblHeavyTouch", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "HeavyTouch")));
    // Starting by itself: only where an idle watcher can be switched on with the setting.
    controls.push_back(setting(control("chkIdleStart", Page, ControlKind::CheckBox,
                                   QT_TRANSLATE_NOOP("DialogControls", "Start Canvasfall after"),
                                   QT_TRANSLATE_NOOP("DialogControls",
                                       "Start the screensaver by itself when nobody has used the "
                                       "keyboard or the mouse")),
        Key::IdleMinutes));
    // The check box above and this spin box both edit Key::IdleMinutes; the spin box's minimum is
    // raised to at least 1, so a table minimum of 0 becomes 1 while a larger one stays as it is.
    DialogControl minutes = setting(
        control("spnIdleMinutes", Page, ControlKind::SpinBox, nullptr, nullptr,
            QT_TRANSLATE_NOOP("DialogControls", "Minutes of inactivity before Canvasfall starts")),
        Key::IdleMinutes, 1);
    // 0 is QT_TRANSLATE_NOOP("DialogControls", "off"), which the check box says; the box offers the
    // minutes of QT_TRANSLATE_NOOP("DialogControls", "on").
    minutes.minimum = std::max(minutes.minimum, 1);
    controls.push_back(std::move(minutes));
    controls.push_back(control("lblIdleUnit", Page, ControlKind::Label,
        QT_TRANSLATE_NOOP("DialogControls", "minutes of inactivity")));
    // Access key R; it is the only caption on the music page that marks one.
    controls.push_back(control("cmdRestore", Page, ControlKind::Button,
        QT_TRANSLATE_NOOP("DialogControls", "&Restore Settings")));
    return controls;
}

// Frame controls come first, then the painting page, then the music page; each page's vector is
// copied in, since the initializer list holds them as const.
std::vector<DialogControl> allControls()
{
    std::vector<DialogControl> controls = frameControls();
    for (auto&& page : { paintingControls(), musicControls() })
        controls.insert(controls.end(), page.begin(), page.end());
    return controls;
}

} // namespace

// Song numbers start at 1 and the name suffix at 0: song 1 gives "chkMidi0", song 10 gives
// "chkMidi9".
std::string songBoxName(int song)
{
    return "chkMidi" + std::to_string(song - 1);
}

std::string songTestName(int song)
{
    return "cmdTest" + std::to_string(song - 1);
}

// Stored values are used as they are: value 0 gives "OptGo0".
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
    // Built on the first call and kept until the program ends, so the returned span stays valid;
    // the language makes this first build happen only once, even with several threads.
    static const std::vector<DialogControl> controls = allControls();
    return controls;
}

const DialogControl& dialogControl(std::string_view name)
{
    const std::span<const DialogControl> controls = dialogControls();
    // A linear search in table order; if two controls shared a name, the first would be found.
    const auto found = std::find_if(controls.begin(), controls.end(),
        [name](const DialogControl& control) { return control.name == name; });
    assert(found != controls.end());
    return *found;
}

} // namespace canvasfall
