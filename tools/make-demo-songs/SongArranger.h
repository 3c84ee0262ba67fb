#pragma once

#include "MidiFile.h"
#include "Song.h"

namespace demo {

// Turns a written song into a MIDI file: the tune once per pass, the chords played in the
// pass's manner under it, an optional bass and counter-melody, and a held final chord.
// Throws std::invalid_argument when the song's parts do not fit together.
class SongArranger {
public:
    explicit SongArranger(const Song& song);

    MidiFile arrange() const;

private:
    const Song& m_song;
};

} // namespace demo
