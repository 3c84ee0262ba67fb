#pragma once

#include <QByteArrayView>
#include <chrono>

namespace canvasfall {

// How long a Standard MIDI File plays, from its first tick to the last event of its longest
// track, following its tempo changes. Without a sound device the player waits this long instead
// of rendering the song to nowhere. Bytes that end early count up to where they end; anything
// that is no song lasts zero, and a file that claims to play for more than a day lasts a day.
std::chrono::nanoseconds midiSongLength(QByteArrayView bytes);

} // namespace canvasfall
