#include "RunSettings.h"

#include "store/FirstRun.h"
#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

namespace canvasfall {

namespace {

int readSetting(const SettingsStore& store, const QString& key)
{
    const SettingSpec* spec = findSetting(key);
    const QString fallback = QLatin1String(spec ? spec->screensaverDefault : "1");
    return store.readInt16(key, fallback).value_or(0);
}

int readSetting(const SettingsStore& store, const char* key)
{
    return readSetting(store, QLatin1String(key));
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
    applyFirstRunRule(store);

    RunSettings settings;
    settings.technique = readSetting(store, Key::Paint);
    settings.filterLevel = readSetting(store, Key::Filter);
    settings.speed = readSetting(store, Key::Speed);
    settings.background = readSetting(store, Key::BG);
    settings.delaySeconds = readSetting(store, Key::Delay);
    settings.mouseSensitivity = readSetting(store, Key::MouseSen);
    settings.songEnabled = readSongSettings(store);
    settings.calendar = readSetting(store, Key::Calendar);

    const SettingSpec* soundOff = findSetting(QLatin1String(Key::SoundOff));
    settings.soundOff = store.read(
        QLatin1String(Key::SoundOff), QLatin1String(soundOff ? soundOff->screensaverDefault : "1"));
    // Music=0 keeps the run silent.
    settings.musicOn = readSetting(store, Key::Music) != 0;
    return settings;
}

} // namespace canvasfall
