#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace canvasfall {

// The synthesizer reads a song only when it starts to render it, and a song it cannot read then
// simply ends without a sound or a word. These checks find, before the song is handed over, what
// would make it fail, so the player can say which song it skips and why.

// Why the synthesizer would refuse bytes as a Standard MIDI File, or std::nullopt when it can
// play them. The header is checked and every track's events are walked the way the
// synthesizer's reader walks them, so a file this accepts is never refused by it.
std::optional<QString> midiDataProblem(QByteArrayView bytes);

// Larger files are refused unread: real songs are a few hundred kilobytes at most, and the song
// is read on the caller's thread.
constexpr qint64 MaximumMidiFileBytes = 16 * 1024 * 1024;

// A song file as the player hands it to the synthesizer: its bytes, or why it cannot be played.
struct MidiFileContent {
    QByteArray bytes;
    QString problem; // empty when bytes hold a song midiDataProblem accepts

    bool playable() const { return problem.isEmpty(); }
};

// Reads path when it is a regular file of at most MaximumMidiFileBytes and checks its bytes.
// Opening never waits, even when path names a FIFO.
MidiFileContent readMidiFile(const QString& path);

} // namespace canvasfall
