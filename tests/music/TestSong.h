#pragma once

#include <QByteArray>
#include <QString>

namespace canvasfall {

// A Standard MIDI File of noteCount piano notes (chords of notesAtOnce keys), one after another,
// each millisecondsPerNote long: a song whose length the tests know exactly.
QByteArray testSong(int noteCount, int millisecondsPerNote, int notesAtOnce = 1);

// Writes bytes to path; false when that fails.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace canvasfall
