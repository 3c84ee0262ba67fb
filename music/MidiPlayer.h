#pragma once

#include <string>

namespace canvasfall {

// Plays one MIDI song at a time; paths and reasons are UTF-8. PlayFile returns at once and the song
// goes on by itself; IsPlaying is false once the song has ended, has been stopped, or could not
// start.
class MidiPlayer {
public:
    virtual ~MidiPlayer() = default;

    virtual void PlayFile(const std::string& path) = 0;
    virtual void StopPlaying() = 0;
    virtual bool IsPlaying() = 0;

    // Why no song can be heard through this player (no SoundFont, no sound device) once that is
    // known; empty while songs can sound, and before the first song has been asked for.
    virtual std::string silenceReason() { return {}; }
};

} // namespace canvasfall
