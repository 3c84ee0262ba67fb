#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

// The tunes are written as text, one token per note, so they read like a lead sheet:
//
//   notes:  "E4q D#5e. C5s r:q |"   pitch letter, optional # or b, octave (C4 is middle C),
//                                   then a length: w h q e s (whole .. sixteenth), '.' dots it;
//                                   "r" with a length is a rest; "|" marks a bar and is skipped
//   chords: "Am:h. G:q E7:e -:q"    root, optional m, 7, m7 or dim, then ':' and a length;
//                                   "-" is a stretch without a chord

struct Note {
    std::int64_t start; // ticks from the tune's beginning
    std::int64_t length;
    int key; // MIDI key number; -1 for a rest
};

struct Chord {
    std::int64_t start;
    std::int64_t length;
    int root; // pitch class 0 (C) .. 11 (B); -1 for no chord
    std::vector<int> intervals; // semitones above the root, the root itself included
};

// Both throw std::invalid_argument naming the token they cannot read.
std::vector<Note> parseNotes(std::string_view text);
std::vector<Chord> parseChords(std::string_view text);

std::int64_t totalLength(const std::vector<Note>& notes);
std::int64_t totalLength(const std::vector<Chord>& chords);

} // namespace demo
