#include "RunSettings.h"

#include "SettingsOverrides.h"
#include "store/FirstRun.h"
#include "store/Int16Text.h"
#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <algorithm>

namespace canvasfall {

namespace {

const SettingsOverrides NoOverrides;

// Which default a missing key reads as: the screensaver's own, or the first-run value when the
// store could not take the first-run values (a read-only home, a full disk), so that such a run
// still looks like a first run instead of painting at Speed 1 and ending at the first mouse move.
enum class Fallback { ScreensaverDefault, FirstRunValue };

int readSetting(const SettingsStore& store, std::string_view key,
    const SettingsOverrides& overrides = NoOverrides,
    Fallback fallback = Fallback::ScreensaverDefault)
{
    const SettingSpec* row = findSetting(key);
    // A stored number outside the dialog's range runs as the nearest value the dialog offers,
    // which is the value the dialog shows: the run then does what the person sees there.
    if (const std::optional<std::int16_t> stored = overrides.readInt16(store, key, {}))
        return row ? std::clamp<int>(*stored, row->minimum, row->maximum) : *stored;
    // A missing or unreadable value keeps the read default, even where that lies outside the
    // range (MouseSen reads as 1).
    const char* text = row ? row->screensaverDefault : "1";
    if (row && row->firstRunValue && fallback == Fallback::FirstRunValue)
        text = row->firstRunValue;
    return int16FromText(text).value_or(0);
}

} // namespace

std::int32_t RunSettings::delayCount() const
{
    return (30000 - static_cast<std::int32_t>(speed)) * 2;
}

PaintSettings RunSettings::paintSettings() const
{
    PaintSettings settings;
    settings.technique = technique;
    settings.filterLevel = filterLevel;
    settings.delayCount = delayCount();
    return settings;
}

namespace {

std::array<int, 10> readSongSettings(const SettingsStore& store, Fallback fallback)
{
    std::array<int, 10> songs {};
    for (int song = 1; song <= SongCount; ++song)
        songs[static_cast<std::size_t>(song - 1)]
            = readSetting(store, songKey(song), NoOverrides, fallback);
    return songs;
}

} // namespace

std::array<int, 10> readSongSettings(const SettingsStore& store)
{
    return readSongSettings(store, Fallback::ScreensaverDefault);
}

RunSettings loadRunSettings(SettingsStore& store)
{
    return loadRunSettings(store, NoOverrides);
}

RunSettings loadRunSettings(SettingsStore& store, const SettingsOverrides& overrides)
{
    WriteResult firstRunWrite = WriteResult::success();
    const bool firstRun = applyFirstRunRule(store, &firstRunWrite);
    RunSettings settings;
    Fallback fallback = Fallback::ScreensaverDefault;
    if (firstRun && !firstRunWrite) {
        settings.firstRunFailure = firstRunWrite.reason();
        fallback = Fallback::FirstRunValue;
    }

    settings.technique = readSetting(store, Key::Paint, overrides, fallback);
    settings.filterLevel = readSetting(store, Key::Filter, overrides, fallback);
    settings.speed = readSetting(store, Key::Speed, overrides, fallback);
    settings.background = readSetting(store, Key::BG, overrides, fallback);
    settings.delaySeconds = readSetting(store, Key::Delay, overrides, fallback);
    settings.mouseSensitivity = readSetting(store, Key::MouseSen, overrides, fallback);
    settings.songEnabled = readSongSettings(store, fallback);
    settings.calendar = readSetting(store, Key::Calendar, overrides, fallback);
    settings.fit = PhotoSettings::fitModeOf(readSetting(store, Key::Fit, overrides, fallback));

    const SettingSpec* soundOff = findSetting(Key::SoundOff);
    settings.soundOff
        = overrides.read(store, Key::SoundOff, soundOff ? soundOff->screensaverDefault : "1");
    // Music=0 keeps the run silent.
    settings.musicOn = readSetting(store, Key::Music, overrides, fallback) != 0;
    settings.shuffle = readSetting(store, Key::Shuffle, overrides, fallback);
    settings.allScreens = readSetting(store, Key::AllScreens, overrides, fallback);
    settings.minimumPictureSize = readSetting(store, Key::MinPictureSize, overrides, fallback);
    return settings;
}

} // namespace canvasfall
