#pragma once

#include "MidiPlayer.h"
#include "MusicKey.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace canvasfall {

class MusicControllerPrivate;

// Everything the screensaver does with music, without window code: the playlist over the ten
// songs, the sound-off countdown and the music keys. The window calls tickMidi() and
// tickSoundOff() once a second and passes every key press to keyPressed().
class MusicController {
public:
    using SongFile = std::function<std::string(int song)>; // song 1..10 -> its file
    using SongSettings = std::function<std::array<int, 10>()>; // MIDI1..MIDI10 read anew

    // soundOffSetting is the stored SoundOff text; musicOn is false when the Music setting is 0
    // (the run then stays silent).
    MusicController(MidiPlayer& player, SongFile songFile, SongSettings songSettings,
        const std::string& soundOffSetting, bool musicOn);
    ~MusicController();

    void tickMidi(); // TimerMIDI
    void tickSoundOff(); // Timer3

    enum class KeyOutcome { Handled, EndRun };
    // N, Q and S control the music; any other key stops it and asks the window to end the run.
    KeyOutcome keyPressed(MusicKey key);

    void stop(); // silences the player, e.g. when the run ends

    // CurrentSong: 0 before the first song, else the song 1..10 the playlist stands on.
    int currentSong() const;
    // SoundTicks: seconds counted towards the sound-off (stays 0 when it is never due).
    int soundTicks() const;

private:
    std::unique_ptr<MusicControllerPrivate> d;
};

} // namespace canvasfall
