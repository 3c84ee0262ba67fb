#include "RunSettings.h"

#include "startup/SettingsOverrides.h"
#include "store/FirstRun.h"
#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

namespace canvasfall {

namespace {

const SettingsOverrides NoOverrides;

int readSetting(const SettingsStore& store, const QString& key,
    const SettingsOverrides& overrides = NoOverrides)
{
    const SettingSpec* spec = findSetting(key);
    const QString fallback = QLatin1String(spec ? spec->screensaverDefault : "1");
    return overrides.readInt16(store, key, fallback).value_or(0);
}

int readSetting(const SettingsStore& store, const char* key, const SettingsOverrides& overrides)
{
    return readSetting(store, QLatin1String(key), overrides);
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

std::array<int, 10> readSongSettings(const SettingsStore& store)
{
    std::array<int, 10> songs {};
    for (int song = 1; song <= SongCount; ++song)
        songs[static_cast<std::size_t>(song - 1)] = readSetting(store, songKey(song));
    return songs;
}

RunSettings loadRunSettings(SettingsStore& store)
{
    return loadRunSettings(store, NoOverrides);
}

RunSettings loadRunSettings(SettingsStore& store, const SettingsOverrides& overrides)
{
    applyFirstRunRule(store);

    RunSettings settings;
    settings.technique = readSetting(store, Key::Paint, overrides);
    settings.filterLevel = readSetting(store, Key::Filter, overrides);
    settings.speed = readSetting(store, Key::Speed, overrides);
    settings.background = readSetting(store, Key::BG, overrides);
    settings.delaySeconds = readSetting(store, Key::Delay, overrides);
    settings.mouseSensitivity = readSetting(store, Key::MouseSen, overrides);
    settings.songEnabled = readSongSettings(store);
    settings.calendar = readSetting(store, Key::Calendar, overrides);

    const SettingSpec* soundOff = findSetting(QLatin1String(Key::SoundOff));
    settings.soundOff = overrides.read(store, QLatin1String(Key::SoundOff),
        QLatin1String(soundOff ? soundOff->screensaverDefault : "1"));
    // Music=0 keeps the run silent.
    settings.musicOn = readSetting(store, Key::Music, overrides) != 0;
    return settings;
}

} // namespace canvasfall
