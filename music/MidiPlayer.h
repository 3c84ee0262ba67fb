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
};

} // namespace canvasfall
