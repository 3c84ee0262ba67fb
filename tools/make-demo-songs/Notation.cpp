/*
 * Turns note and chord text into timed lists. The text is split into tokens, with bar lines
 * ignored, and each token is read as a pitch or rest, or a chord name, plus a length. Each item
 * starts where the previous one ended, the first at tick 0. A malformed token throws
 * std::invalid_argument naming that token.
 */
#include "Notation.h"

#include "MidiFile.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace demo {

namespace {

std::vector<std::string> tokens(std::string_view text)
{
    // Bar lines only help the reader.
    std::string spaced(text);
    // Turning bar lines into spaces also separates tokens written against them, such as "A4e
    // |C5q".
    std::replace(spaced.begin(), spaced.end(), '|', ' ');
    std::vector<std::string> result;
    std::istringstream stream { spaced };
    std::string token;
    while (stream >> token)
        result.push_back(token);
    return result;
}

std::invalid_argument unreadable(const std::string& token)
{
    return std::invalid_argument("cannot read \"" + token + "\"");
}

// A length such as "q", "e." or "h" in ticks.
std::int64_t readLength(std::string_view text, const std::string& token)
{
    if (text.empty())
        throw unreadable(token);
    std::int64_t ticks = 0;
    switch (text.front()) {
    case 'w':
        ticks = MidiFile::TicksPerQuarter * 4;
        break;
    case 'h':
        ticks = MidiFile::TicksPerQuarter * 2;
        break;
    case 'q':
        ticks = MidiFile::TicksPerQuarter;
        break;
    case 'e':
        ticks = MidiFile::TicksPerQuarter / 2;
        break;
    case 's':
        ticks = MidiFile::TicksPerQuarter / 4;
        break;
    default:
        throw unreadable(token);
    }
    // A dot adds half: q. is 480 × 3 / 2 = 720 ticks, s. is 180.
    if (text.size() == 2 && text[1] == '.')
        return ticks * 3 / 2;
    // Anything else after the letter, such as a second dot, is rejected.
    if (text.size() != 1)
        throw unreadable(token);
    return ticks;
}

// Reads a letter with an optional sharp or flat; returns the pitch class and how many
// characters it took.
std::pair<int, std::size_t> readPitchClass(std::string_view text, const std::string& token)
{
    // Semitones above C for each letter, indexed by the letter minus 'A'.
    static constexpr int Natural[7] = { 9, 11, 0, 2, 4, 5, 7 }; // A B C D E F G
    if (text.empty() || text.front() < 'A' || text.front() > 'G')
        throw unreadable(token);
    int pitch = Natural[text.front() - 'A'];
    std::size_t used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pitch += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 keeps a flat C in range: 0 − 1 + 12 = 11.
    return { (pitch + 12) % 12, used };
}

} // namespace

std::vector<Note> parseNotes(std::string_view text)
{
    std::vector<Note> notes;
    std::int64_t now = 0;
    for (const std::string& token : tokens(text)) {
        std::string_view rest(token);
        int key = -1;
        // A rest is r or r: before its length and gets key −1.
        if (rest.front() == 'r') {
            rest.remove_prefix(rest.size() > 1 && rest[1] == ':' ? 2 : 1);
        } else {
            const auto [pitch, used] = readPitchClass(rest, token);
            rest.remove_prefix(used);
            // The octave must be one digit from 0 to 8.
            if (rest.empty() || rest.front() < '0' || rest.front() > '8')
                throw unreadable(token);
            // C and B sharp or flat across an octave line belong to the written octave.
            const int written = (token[0] == 'C' && used == 2 && token[1] == 'b') ? -1
                : (token[0] == 'B' && used == 2 && token[1] == '#')               ? 1
                                                                                  : 0;
            // Key = (octave + 1 + written) × 12 + pitch: A4 is 5 × 12 + 9 = 69, Cb4 is 4 × 12 + 11
            // = 59, and B#3 is 5 × 12 + 0 = 60.
            key = (rest.front() - '0' + 1 + written) * 12 + pitch;
            rest.remove_prefix(1);
        }
        const std::int64_t length = readLength(rest, token);
        notes.push_back({ now, length, key });
        now += length;
    }
    return notes;
}

std::vector<Chord> parseChords(std::string_view text)
{
    std::vector<Chord> chords;
    std::int64_t now = 0;
    for (const std::string& token : tokens(text)) {
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos)
            throw unreadable(token);
        const std::string name = token.substr(0, colon);
        const std::int64_t length = readLength(std::string_view(token).substr(colon + 1), token);
        // - means no chord: root −1 and no intervals, while still taking up its length.
        if (name == "-") {
            chords.push_back({ now, length, -1, {} });
        } else {
            const auto [root, used] = readPitchClass(name, token);
            const std::string quality = name.substr(used);
            std::vector<int> intervals;
            // Intervals are semitones above the root: Am gives root 9 with 0, 3, 7, and G7 gives
            // root 7 with 0, 4, 7, 10.
            if (quality.empty())
                intervals = { 0, 4, 7 };
            else if (quality == "m")
                intervals = { 0, 3, 7 };
            else if (quality == "7")
                intervals = { 0, 4, 7, 10 };
            else if (quality == "m7")
                intervals = { 0, 3, 7, 10 };
            else if (quality == "dim")
                intervals = { 0, 3, 6 };
            else
                throw unreadable(token);
            chords.push_back({ now, length, root, intervals });
        }
        now += length;
    }
    return chords;
}

std::int64_t totalLength(const std::vector<Note>& notes)
{
    // Items lie end to end, so the last one's end is the whole length, and 0 when there are none.
    return notes.empty() ? 0 : notes.back().start + notes.back().length;
}

std::int64_t totalLength(const std::vector<Chord>& chords)
{
    return chords.empty() ? 0 : chords.back().start + chords.back().length;
}

} // namespace demo
