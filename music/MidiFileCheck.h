#pragma once

#include <QString>

namespace canvasfall {

// Whether path names a regular file that starts like a Standard MIDI File ("MThd"). The player
// asks this before handing a song to the synthesizer, which would otherwise report a missing or
// garbage file as playing until it had rendered audio.
bool looksLikeMidiFile(const QString& path);

} // namespace canvasfall
