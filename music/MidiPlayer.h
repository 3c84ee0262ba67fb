#pragma once

#include <QString>

namespace canvasfall {

// Plays one MIDI song at a time. PlayFile returns at once and the song goes on by itself;
// IsPlaying is false once the song has ended, has been stopped, or could not start.
class MidiPlayer {
public:
    virtual ~MidiPlayer() = default;

    virtual void PlayFile(const QString& path) = 0;
    virtual void StopPlaying() = 0;
    virtual bool IsPlaying() = 0;

    // Why no song can be heard through this player (no SoundFont, no sound device) once that is
    // known; empty while songs can sound, and before the first song has been asked for.
    virtual QString silenceReason() { return {}; }
};

} // namespace canvasfall
