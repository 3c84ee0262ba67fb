/*
 * Holds the MIDI player and a MusicController built on it, which gets song paths from a copy of
 * the data folder and reads song settings from the store when asked. Once startTimers is called,
 * two one-second timers drive the controller's sound-off and playlist ticks until stop().
 */
#include "RunSongs.h"

#include "music/MidiPlayer.h"
#include "platform/qt/music/MusicKeyFromQt.h"
#include "screensaver/RunSettings.h"
#include "store/DataFolder.h"

namespace canvasfall {

// m_player is declared before m_music, so it exists when m_music takes it; the store is captured
// by reference and must outlive this object.
RunSongs::RunSongs(std::unique_ptr<MidiPlayer> player, const DataFolder& dataFolder,
    SettingsStore& store, const RunSettings& settings)
    : m_player(std::move(player))
    , m_music(
          *m_player, [folder = dataFolder](int song) { return folder.songFile(song).string(); },
          [&store] { return readSongSettings(store); }, settings.soundOff, settings.musicOn)
{
    m_timer3.setInterval(1000);
    m_timerMidi.setInterval(1000);
    QObject::connect(&m_timer3, &QTimer::timeout, [this] { m_music.tickSoundOff(); });
    QObject::connect(&m_timerMidi, &QTimer::timeout, [this] { m_music.tickMidi(); });
}

RunSongs::~RunSongs()
{
    // Stops the timers and the music before the controller and player are destroyed.
    stop();
}

void RunSongs::startTimers()
{
    m_timer3.start();
    m_timerMidi.start();
}

void RunSongs::stop()
{
    m_timer3.stop();
    m_timerMidi.stop();
    m_music.stop();
}

MusicController::KeyOutcome RunSongs::keyPressed(int qtKey)
{
    return m_music.keyPressed(musicKeyFromQt(qtKey));
}

} // namespace canvasfall
