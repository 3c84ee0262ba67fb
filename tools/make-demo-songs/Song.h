#pragma once

#include <string>
#include <vector>

namespace demo {

// How the chords are played under the tune.
enum class Accompaniment {
    Sustained, // the chord held, as strings or an organ would
    Arpeggio, // the chord broken into a rising and falling line of eighths
    Waltz, // a low root on the first beat, the chord on the others
    Alberti, // root, fifth, third, fifth in eighths, the classical left hand
    Walking, // root and fifth in half notes, under a round
};

// One time through the tune: who plays it and how the chords go with it.
struct Pass {
    int melodyProgram; // General MIDI program, counted from 0
    int transpose; // semitones
    Accompaniment accompaniment;
    int accompanimentProgram;
};

struct Song {
    std::string title;
    int tempo; // quarter notes a minute
    int beatsPerBar;
    int beatUnit;
    std::string melody;
    std::string chords; // repeated as long as the music lasts; may be empty
    std::string
        counterMelody; // a written second part played with the melody each pass; may be empty
    int counterProgram = 0;
    std::vector<Pass> passes;
    int bassProgram = -1; // a low root under every chord; -1 for none
    // A round or a canon: further voices play the same passes, each entering this many
    // quarter notes after the one before.
    int canonVoices = 1;
    int canonEntryQuarters = 0;
    std::vector<int> canonPrograms; // programs of the voices after the first
};

} // namespace demo
