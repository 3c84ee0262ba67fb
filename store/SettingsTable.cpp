#include "SettingsTable.h"

#include "Utf8Text.h"

#include <array>

namespace canvasfall {

namespace {

constexpr std::array<SettingSpec, 19> Table { {
    { "MIDI1", "1", "1", "1", 0, 1 },
    { "MIDI2", "1", "1", "1", 0, 1 },
    { "MIDI3", "1", "1", "1", 0, 1 },
    { "MIDI4", "1", "1", "1", 0, 1 },
    { "MIDI5", "1", "1", "1", 0, 1 },
    { "MIDI6", "1", "1", "1", 0, 1 },
    { "MIDI7", "1", "1", "1", 0, 1 },
    { "MIDI8", "1", "1", "1", 0, 1 },
    { "MIDI9", "1", "1", "1", 0, 1 },
    { "MIDI10", "1", "1", "1", 0, 1 },
    { Key::BG, "1", "1", "1", 0, 2 },
    { Key::Calendar, "0", "1", "1", 0, 1 },
    { Key::Delay, "5", "1", "1", 1, 300 },
    { Key::Filter, "100", "1", "1", 0, 500 },
    { Key::MouseSen, "4", "1", "1", 2, 20 },
    { Key::Music, "1", "1", "1", 0, 1 },
    { Key::Paint, "1", "1", "1", 0, 4 },
    { Key::Speed, "24080", "1", "1", 1, 30000 },
    // Written last, so that an interrupted first run is completed by the next one.
    { Key::SetReg, "2", "1", "1", 2, 2 },
} };

// SoundOff is not written on first run; the screensaver assumes one minute when it is missing,
// the dialog an empty text.
constexpr SettingSpec SoundOffSpec { Key::SoundOff, nullptr, "1", "", 0, 480 };

// Starting by itself is off until the person turns it on. No first-run writer sets it, and
// Restore Settings leaves it alone: switching it is also switching the watcher's service.
constexpr SettingSpec IdleMinutesSpec { Key::IdleMinutes, nullptr, "0", "0", 0, 120 };

// The options that came with photographs and several monitors. No first-run writer sets them and
// Restore Settings leaves them alone, so a store from before them reads the defaults. Photographs
// from a camera or a telephone are mostly larger than the screen, and at their natural size only
// their middle would show: shrinking is the first choice. The list's own order, as it always was.
// A picture on every monitor, since a run that leaves all but one monitor plain looks unfinished
// on a desk of several.
constexpr SettingSpec FitSpec { Key::Fit, nullptr, "1", "1", 0, 1 };
constexpr SettingSpec ShuffleSpec { Key::Shuffle, nullptr, "0", "0", 0, 1 };
constexpr SettingSpec AllScreensSpec { Key::AllScreens, nullptr, "1", "1", 0, 1 };

// Icons and thumbnails are mostly 256 pixels or less on a side, and a photograph even from an old
// telephone is larger than 200 on both: a picture below that shows as a few blurred blocks.
// The largest minimum is a screen's side, since a higher one would leave out most photographs.
constexpr SettingSpec MinPictureSizeSpec { Key::MinPictureSize, nullptr, "200", "200", 0, 2000 };

constexpr std::array<const SettingSpec*, 6> OptionsOutsideFirstRun {
    &SoundOffSpec,
    &IdleMinutesSpec,
    &FitSpec,
    &ShuffleSpec,
    &AllScreensSpec,
    &MinPictureSizeSpec,
};

} // namespace

std::string songKey(int song)
{
    return "MIDI" + std::to_string(song);
}

std::span<const SettingSpec> settingsTable()
{
    return Table;
}

const SettingSpec* findSetting(std::string_view key)
{
    for (const SettingSpec& row : Table) {
        if (sameIgnoringCase(key, row.key))
            return &row;
    }
    for (const SettingSpec* row : OptionsOutsideFirstRun) {
        if (sameIgnoringCase(key, row->key))
            return row;
    }
    return nullptr;
}

} // namespace canvasfall
