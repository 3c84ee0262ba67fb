/*
 * Turns a Song into a MidiFile by parsing its three text parts, checking that their lengths fit,
 * and then laying out tracks. The melody is laid down pass after pass for each canon voice, each
 * voice shifted by its entry delay. The counter-melody follows the first voice only. The chord
 * cycle is repeated across the whole music, including the canon's tail, and ends with one held
 * bar. The private playChord and velocity helpers turn a single chord or note start into notes and
 * loudness.
 */
#include "SongArranger.h"

#include "Notation.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace demo {

namespace {

constexpr std::int64_t Quarter = MidiFile::TicksPerQuarter;
constexpr std::int64_t Eighth = Quarter / 2;

// A small, fixed pattern of emphasis: stronger on the first beat of a bar, and a little
// variation note by note, so the parts breathe without any randomness.
int velocity(int base, std::int64_t start, std::int64_t barLength)
{
    const bool downbeat = start % barLength == 0;
    // The wobble runs from -4 to 4 for non-negative starts: a start three eighths in gives (3 * 7)
    // % 9 - 4 = -1, so a base of 86 becomes 85, or 95 on a downbeat.
    const int wobble = static_cast<int>((start / Eighth * 7) % 9) - 4;
    return base + (downbeat ? 10 : 0) + wobble;
}

void playChord(MidiFile& file, int track, const Chord& chord, std::int64_t offset,
    Accompaniment style, std::int64_t barLength)
{
    // A root of -1 marks a stretch without a chord, which plays nothing.
    if (chord.root < 0)
        return;
    const int low = 48 + chord.root; // around C3
    // Indexes past the chord's size wrap into higher octaves: with intervals {0, 4, 7} on C, index
    // 3 is C4 (60), index 4 is E4 and index 5 is G4.
    auto tone = [&](int index) {
        const int size = static_cast<int>(chord.intervals.size());
        const int octave = index / size;
        return low + 12 * octave + chord.intervals[static_cast<std::size_t>(index % size)];
    };
    const std::int64_t start = offset + chord.start;
    const std::int64_t end = start + chord.length;
    switch (style) {
    case Accompaniment::Sustained:
        // The root stays low and every other tone is raised an octave, spreading the chord.
        for (int index = 0; index < static_cast<int>(chord.intervals.size()); ++index)
            file.addNote(track, start, chord.length, tone(index) + (index == 0 ? 0 : 12), 52);
        break;
    case Accompaniment::Arpeggio: {
        // With a triad this plays root, fifth, high root, high third, high root, fifth; each note
        // lasts up to two eighths, so it overlaps the next but never passes the chord's end.
        static constexpr int Pattern[] = { 0, 2, 3, 4, 3, 2 };
        int step = 0;
        for (std::int64_t t = start; t < end; t += Eighth, ++step)
            file.addNote(track, t, std::min(Eighth * 2, end - t), tone(Pattern[step % 6]),
                velocity(56, t, barLength));
        break;
    }
    case Accompaniment::Waltz:
        for (std::int64_t t = start; t < end; t += Quarter) {
            // The bar is counted from the cycle's offset, and a chord starting mid-bar still gets
            // its low root first.
            if ((t - offset) % barLength == 0 || t == start) {
                file.addNote(track, t, Quarter, tone(0) - 12, velocity(62, t, barLength));
            } else {
                // Index 3 of a triad wraps to the root an octave up, so the chord's three upper
                // notes sound together for three quarters of a beat.
                for (int index = 1; index <= 3; ++index)
                    file.addNote(track, t, Quarter * 3 / 4, tone(index), 46);
            }
        }
        break;
    case Accompaniment::Alberti: {
        // With a triad, indexes 3, 5, 4, 5 are root, fifth, third, fifth an octave up, brought
        // back down by the -12.
        static constexpr int Pattern[] = { 3, 5, 4, 5 };
        int step = 0;
        for (std::int64_t t = start; t < end; t += Eighth, ++step)
            file.addNote(
                track, t, Eighth, tone(Pattern[step % 4]) - 12, velocity(48, t, barLength));
        break;
    }
    case Accompaniment::Walking:
        for (std::int64_t t = start; t < end; t += Quarter * 2) {
            // Half notes alternate between the root an octave down and, for a triad, the fifth a
            // fourth under that.
            const bool first = ((t - start) / (Quarter * 2)) % 2 == 0;
            file.addNote(track, t, std::min(Quarter * 2, end - t),
                first ? tone(0) - 12 : tone(2) - 24, velocity(60, t, barLength));
        }
        break;
    }
}

} // namespace

SongArranger::SongArranger(const Song& song)
    : m_song(song)
{
}

MidiFile SongArranger::arrange() const
{
    const std::vector<Note> melody = parseNotes(m_song.melody);
    const std::vector<Chord> chords = parseChords(m_song.chords);
    const std::vector<Note> counter = parseNotes(m_song.counterMelody);
    const std::int64_t tuneLength = totalLength(melody);
    // Ticks per bar: in 3/4 this is 480 * 4 * 3 / 4 = 3 quarters when a quarter is 480 ticks.
    const std::int64_t barLength = Quarter * 4 * m_song.beatsPerBar / m_song.beatUnit;
    if (!counter.empty() && totalLength(counter) != tuneLength)
        throw std::invalid_argument(
            m_song.title + ": the counter-melody and the tune differ in length");
    // The chord cycle must divide the tune evenly, so every pass starts on the cycle's first
    // chord; an 8-bar cycle fits a 32-bar tune four times.
    if (!chords.empty() && tuneLength % totalLength(chords) != 0)
        throw std::invalid_argument(m_song.title + ": the chords do not fit the tune's length");
    if (m_song.passes.empty())
        throw std::invalid_argument(m_song.title + ": no pass");

    MidiFile file(m_song.title, m_song.tempo, m_song.beatsPerBar, m_song.beatUnit);
    const auto passes = static_cast<std::int64_t>(m_song.passes.size());
    const std::int64_t entry = Quarter * m_song.canonEntryQuarters;
    // Every voice after the first enters `entry` ticks later, so the music runs that much longer
    // than the passes alone.
    const std::int64_t musicLength = passes * tuneLength + (m_song.canonVoices - 1) * entry;

    // Each instrument gets its own track: changing the program in the middle of a track
    // would cut off the notes still ringing from the pass before.
    std::map<std::pair<int, int>, int> melodyTracks; // (voice, program) -> track
    for (int voice = 0; voice < m_song.canonVoices; ++voice) {
        for (std::int64_t pass = 0; pass < passes; ++pass) {
            const Pass& p = m_song.passes[static_cast<std::size_t>(pass)];
            const int program = voice == 0
                ? p.melodyProgram
                : m_song.canonPrograms.at(static_cast<std::size_t>(voice - 1));
            auto [it, added] = melodyTracks.try_emplace({ voice, program }, -1);
            if (added) {
                // Voices alternate sides while spreading outward: voice 0 pans to 64, voice 1 to
                // 46, voice 2 to 100, voice 3 to 10.
                const int pan = 64 + (voice % 2 ? -1 : 1) * 18 * voice;
                it->second
                    = file.addTrack(voice == 0 ? "Melody" : "Voice " + std::to_string(voice + 1),
                        program, 100, pan);
            }
            const std::int64_t offset = voice * entry + pass * tuneLength;
            for (const Note& note : melody)
                if (note.key >= 0)
                    file.addNote(it->second, offset + note.start, note.length * 15 / 16,
                        note.key + p.transpose, velocity(86, note.start, barLength));
        }
    }

    if (!counter.empty()) {
        const int track = file.addTrack("Counter-melody", m_song.counterProgram, 84, 44);
        // The counter-melody has no canon offset and follows each pass's transposition.
        for (std::int64_t pass = 0; pass < passes; ++pass)
            for (const Note& note : counter)
                if (note.key >= 0)
                    file.addNote(track, pass * tuneLength + note.start, note.length * 15 / 16,
                        note.key + m_song.passes[static_cast<std::size_t>(pass)].transpose,
                        velocity(66, note.start, barLength));
    }

    if (!chords.empty()) {
        const std::int64_t cycle = totalLength(chords);
        const int bassTrack
            = m_song.bassProgram >= 0 ? file.addTrack("Bass", m_song.bassProgram, 90, 64) : -1;
        std::map<int, int> accompanimentTracks; // program -> track
        // One accompaniment track is made per distinct program, in the order the passes first use
        // them.
        for (const Pass& p : m_song.passes)
            if (!accompanimentTracks.contains(p.accompanimentProgram))
                accompanimentTracks[p.accompanimentProgram]
                    = file.addTrack("Accompaniment", p.accompanimentProgram, 76, 84);
        const Chord* last = nullptr;
        for (std::int64_t offset = 0; offset < musicLength; offset += cycle) {
            // Cycles in the canon's tail, past the last pass, keep the last pass's manner and
            // program.
            const auto pass = std::min<std::int64_t>(offset / tuneLength, passes - 1);
            const Pass& p = m_song.passes[static_cast<std::size_t>(pass)];
            for (const Chord& chord : chords) {
                // Chords that start at or after the music's end are dropped, but a chord starting
                // just before it plays its full length.
                if (offset + chord.start >= musicLength)
                    break;
                playChord(file, accompanimentTracks.at(p.accompanimentProgram), chord, offset,
                    p.accompaniment, barLength);
                if (bassTrack >= 0 && chord.root >= 0)
                    file.addNote(bassTrack, offset + chord.start, chord.length * 15 / 16,
                        36 + chord.root, velocity(70, chord.start, barLength));
                if (chord.root >= 0)
                    last = &chord;
            }
        }
        // The last chord rings on for a bar after the tune has ended.
        if (last != nullptr) {
            Chord ending = *last;
            ending.start = 0;
            ending.length = barLength;
            // The ending is held as a sustained chord starting exactly at musicLength, whatever
            // manner the last pass used.
            playChord(file, accompanimentTracks.at(m_song.passes.back().accompanimentProgram),
                ending, musicLength, Accompaniment::Sustained, barLength);
            if (bassTrack >= 0)
                file.addNote(bassTrack, musicLength, barLength, 36 + ending.root, 70);
        }
    }
    return file;
}

} // namespace demo
