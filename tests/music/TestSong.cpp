/*
 * Builds a one-track Standard MIDI File in memory: a tempo event and a piano program change, then
 * for each note its note-ons at once and its note-offs after the note's length, so testSong(3,
 * 500) lasts 1500 ms; writeFile saves such bytes to disk.
 */
#include "TestSong.h"

#include <QFile>

namespace canvasfall {

namespace {

// 500 ticks a quarter note at 500000 microseconds a quarter note: one tick is one millisecond.
constexpr int TicksPerQuarter = 500;
constexpr int MicrosecondsPerQuarter = 500000;

// Writes the low byteCount bytes of value, most significant first: 500000 in 3 bytes is 07 A1 20.
void appendBigEndian(QByteArray& bytes, quint32 value, int byteCount)
{
    for (int shift = 8 * (byteCount - 1); shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

// MIDI variable length: seven bits a byte, the high bit set on every byte but the last; 500
// becomes 83 74 and 0 becomes a single 00.
void appendVariableLength(QByteArray& bytes, quint32 value)
{
    QByteArray groups;
    groups.prepend(char(value & 0x7F));
    while (value >>= 7)
        groups.prepend(char((value & 0x7F) | 0x80));
    bytes.append(groups);
}

} // namespace

QByteArray testSong(int noteCount, int millisecondsPerNote, int notesAtOnce)
{
    QByteArray track;
    appendVariableLength(track, 0); // tempo
    track.append("\xFF\x51\x03", 3);
    appendBigEndian(track, MicrosecondsPerQuarter, 3);
    appendVariableLength(track, 0); // acoustic grand piano on channel 1
    track.append("\xC0\x00", 2);
    static constexpr char Scale[] = { 60, 64, 67, 72, 67, 64 };
    // Notes cycle through the six keys, so note 6 is key 60 again; each further voice sounds an
    // octave lower.
    for (int i = 0; i < noteCount; ++i) {
        const char key = Scale[i % int(sizeof(Scale))];
        for (int voice = 0; voice < notesAtOnce; ++voice) {
            appendVariableLength(track, 0);
            track.append('\x90').append(char(key - 12 * voice)).append('\x64');
        }
        for (int voice = 0; voice < notesAtOnce; ++voice) {
            // Only the first note-off waits, so every voice of a chord ends at the same tick.
            appendVariableLength(track, voice == 0 ? quint32(millisecondsPerNote) : 0);
            track.append('\x80').append(char(key - 12 * voice)).append('\x40');
        }
    }
    appendVariableLength(track, 0); // end of track
    track.append("\xFF\x2F\x00", 3);

    QByteArray song("MThd");
    appendBigEndian(song, 6, 4);
    appendBigEndian(song, 0, 2); // one track
    appendBigEndian(song, 1, 2);
    appendBigEndian(song, TicksPerQuarter, 2);
    song.append("MTrk");
    // The track is built first because its byte length must come before it.
    appendBigEndian(song, quint32(track.size()), 4);
    song.append(track);
    return song;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace canvasfall
