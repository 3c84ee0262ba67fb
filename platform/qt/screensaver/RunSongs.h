#pragma once

#include "music/MusicController.h"

#include <QTimer>
#include <memory>

namespace canvasfall {

class DataFolder;
class MidiPlayer;
struct RunSettings;
class SettingsStore;

// The songs of a run: its player, the music's rules, and Timer3 and TimerMIDI, which run once a
// second from the start of the painting to the end of the run.
class RunSongs {
public:
    // The songs are read from the store again when the music is started again by key.
    RunSongs(std::unique_ptr<MidiPlayer> player, const DataFolder& dataFolder, SettingsStore& store,
        const RunSettings& settings);
    ~RunSongs();
    RunSongs(const RunSongs&) = delete;
    RunSongs& operator=(const RunSongs&) = delete;

    void startTimers();
    // Silences the player and stops the timers.
    void stop();
    // A key of the keyboard, as Qt names it: S, N and Q belong to the music; every other key
    // ends the run, which this says.
    MusicController::KeyOutcome keyPressed(int qtKey);

private:
    std::unique_ptr<MidiPlayer> m_player;
    MusicController m_music;
    QTimer m_timer3; // sound-off
    QTimer m_timerMidi; // playlist
};

} // namespace canvasfall
