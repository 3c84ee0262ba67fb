/*
 * Builds each bundled song as a Song value with title, tempo, metre, melody, chords and instrument
 * passes, then lists them. Melodies are tokens such as F#4q (pitch, octave, length), with r for
 * rests. Chords are tokens such as Am:h. (name, colon, length), with - for no chord, and | marks
 * bars; these are the forms parseNotes and parseChords accept. Except in the two canons, the chord
 * string covers the same bars as the melody, pickup and short last bar included.
 */
#include "DemoSongs.h"

namespace demo {

namespace {

// General MIDI programs, counted from 0.
constexpr int Piano = 0;
// Only the programs these songs use are named, so the numbers skip.
constexpr int Harpsichord = 6;
constexpr int Celesta = 8;
constexpr int MusicBox = 10;
constexpr int Vibraphone = 11;
constexpr int Marimba = 12;
constexpr int NylonGuitar = 24;
constexpr int AcousticBass = 32;
constexpr int Violin = 40;
constexpr int Cello = 42;
constexpr int Harp = 46;
constexpr int Strings = 48;
constexpr int Oboe = 68;
constexpr int Clarinet = 71;
constexpr int Flute = 73;
constexpr int Recorder = 74;

// Each copy is followed by a space, so a piece ending on a note cannot run into the next piece's
// first token: repeat("C4q |", 2) gives "C4q | C4q | ".
std::string repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text + " ";
    return result;
}

Song odeToJoy()
{
    // phrase fills three 4/4 bars and opens bars 1, 5 and 13 of the 16-bar melody.
    const std::string phrase = "F#4q F#4q G4q A4q | A4q G4q F#4q E4q | D4q D4q E4q F#4q |";
    Song song;
    song.title = "Ode to Joy";
    song.tempo = 136;
    song.beatsPerBar = 4;
    song.beatUnit = 4;
    song.melody = phrase + " F#4q. E4e E4h | " + phrase + " E4q. D4e D4h |"
        + " E4q E4q F#4q D4q | E4q F#4e G4e F#4q D4q | E4q F#4e G4e F#4q E4q | D4q E4q A3h | "
        + phrase + " E4q. D4e D4h";
    // half is the three bars of chords under phrase, so each use of phrase has half beneath it and
    // the chords also come to 16 bars.
    const std::string half = "D:w | A:w | D:w | ";
    song.chords
        = half + "A:w | " + half + "A:h D:h | A:w | A:h D:h | A:w | D:h A:h | " + half + "A:h D:h";
    song.passes = { { Piano, 0, Accompaniment::Sustained, Strings },
        { Violin, 12, Accompaniment::Arpeggio, Piano } };
    song.bassProgram = Cello;
    return song;
}

Song greensleeves()
{
    // answer is one 6/8 bar: 480 + 240 + 360 + 120 + 240 = 1440 ticks, six eighths.
    const std::string answer = "D5q B4e G4e. A4s B4e |";
    Song song;
    song.title = "Greensleeves";
    song.tempo = 100;
    song.beatsPerBar = 6;
    song.beatUnit = 8;
    song.melody = "A4e | C5q D5e E5e. F5s E5e | " + answer
        + " C5q A4e A4e. G#4s A4e | B4q G#4e E4q A4e |" + " C5q D5e E5e. F5s E5e | " + answer
        + " C5e. B4s A4e G#4e. F#4s G#4e | A4q. A4q. |" + " G5q. G5e. F#5s E5e | " + answer
        + " C5q A4e A4e. G#4s A4e | B4q G#4e E4q. |" + " G5q. G5e. F#5s E5e | " + answer
        + " C5e. B4s A4e G#4e. F#4s G#4e | A4q. A4q";
    // -:e lies under the A4e pickup. The last bar, Am:q. Am:q (720 + 480), is an eighth short like
    // the melody's A4q. A4q, so pickup and ending make one bar together.
    song.chords = "-:e | Am:h. | G:h. | Am:h. | E:h. | Am:h. | G:h. | Am:q. E:q. | Am:h. |"
                  " C:h. | G:h. | Am:h. | E:h. | C:h. | G:h. | Am:q. E:q. | Am:q. Am:q";
    song.passes = { { Flute, 0, Accompaniment::Arpeggio, NylonGuitar },
        { Oboe, 0, Accompaniment::Arpeggio, Harp } };
    return song;
}

Song furElise()
{
    const std::string opening
        = "E5s D#5s E5s B4s D5s C5s | A4e rs C4s E4s A4s | B4e rs E4s G#4s B4s |"
          " C5e rs E4s E5s D#5s | E5s D#5s E5s B4s D5s C5s | A4e rs C4s E4s A4s |"
          " B4e rs E4s C5s B4s |";
    const std::string middle
        = "E5e. G4s F5s E5s | D5e. F4s E5s D5s | C5e. E4s D5s C5s | B4e rs E4s E5s D#5s |";
    // In 3/8 a bar is 720 ticks; a and e each fill one: 3 × 120 + 120 + 240.
    const std::string a = "A2s E3s A3s rs re |";
    const std::string e = "E2s E3s G#3s rs re |";
    // left is seven bars like opening: the rq. bars lie under the running sixteenth bars, and a or
    // e lie under the bars on A and E.
    const std::string left = "rq. | " + a + e + a + " rq. | " + a + e;
    Song song;
    song.title = "Fur Elise";
    song.tempo = 70;
    song.beatsPerBar = 3;
    song.beatUnit = 8;
    song.melody = "E5s D#5s | " + opening + " A4e re E5s D#5s | " + opening
        + " A4e rs B4s C5s D5s | " + middle + opening + " A4q.";
    // re lies under the E5s D#5s pickup; after it both strings run 28 bars.
    song.counterMelody = "re | " + left + a + left + a + " C3s G3s C4s rs re | G2s G3s B3s rs re | "
        + a + " E2s E3s E4s rs re | " + left + " A2s E3s A3s re.";
    song.counterProgram = Piano;
    song.passes = { { Piano, 0, Accompaniment::Sustained, Piano } };
    return song;
}

Song morningMood()
{
    Song song;
    song.title = "Morning Mood";
    song.tempo = 90;
    song.beatsPerBar = 6;
    song.beatUnit = 8;
    // Grieg's opening phrase, then an answering phrase written for this arrangement.
    song.melody
        = "G5e E5e D5e C5e D5e E5e | G5e E5e D5e C5e D5s E5s D5s E5s | G5e E5e G5e A5e E5e A5e |"
          " G5e E5e D5e C5q. | A5e G5e E5e D5e E5e G5e | A5e G5e E5e G5q. | E5e D5e C5e D5e E5e "
          "D5e | C5h.";
    // Eight 6/8 bars to the melody's eight; q. is half a bar, so C:q. Am:q. changes chord mid-bar.
    song.chords = "C:h. | C:h. | C:q. Am:q. | G:q. C:q. | Am:h. | Am:q. C:q. | C:q. G:q. | C:h.";
    song.passes = { { Flute, 0, Accompaniment::Sustained, Strings },
        { Oboe, 0, Accompaniment::Arpeggio, Harp },
        { Flute, 0, Accompaniment::Arpeggio, Strings } };
    return song;
}

Song canonInD()
{
    Song song;
    song.title = "Canon in D";
    song.tempo = 64;
    song.beatsPerBar = 4;
    song.beatUnit = 4;
    song.melody = "F#5q E5q D5q C#5q | B4q A4q B4q C#5q |"
                  " D5q C#5q B4q A4q | G4q F#4q G4q E4q |"
                  " D4e F#4e A4e G4e F#4e D4e F#4e E4e | D4e B3e D4e A4e G4e B4e A4e G4e |"
                  " F#5s E5s D5s E5s C#5s D5s E5s C#5s D5s C#5s B4s C#5s A4s B4s C#5s A4s |"
                  " B4s A4s G4s A4s F#4s G4s A4s F#4s G4s A4s B4s G4s A4s B4s C#5s A4s";
    song.chords = "D:q A:q Bm:q F#m:q | G:q D:q G:q A:q";
    song.passes = { { Violin, 0, Accompaniment::Sustained, Strings } };
    song.bassProgram = Cello;
    song.canonVoices = 3;
    // Eight quarters is two 4/4 bars, the length of the chord pattern.
    song.canonEntryQuarters = 8;
    // One program fewer than canonVoices, as in frereJacques.
    song.canonPrograms = { Violin, Violin };
    return song;
}

Song frereJacques()
{
    Song song;
    song.title = "Frere Jacques";
    song.tempo = 116;
    song.beatsPerBar = 4;
    song.beatUnit = 4;
    song.melody = repeat("C4q D4q E4q C4q |", 2) + repeat("E4q F4q G4h |", 2)
        + repeat("G4e A4e G4e F4e E4q C4q |", 2) + repeat("C4q G3q C4h |", 2);
    song.chords = "C:w";
    song.passes = { { Celesta, 12, Accompaniment::Walking, AcousticBass },
        { Celesta, 12, Accompaniment::Walking, AcousticBass } };
    song.canonVoices = 4;
    // Each repeat call gives two bars, so each entry comes eight quarters, one repeated pair,
    // after the last.
    song.canonEntryQuarters = 8;
    song.canonPrograms = { Marimba, Vibraphone, Harp };
    return song;
}

Song amazingGrace()
{
    const std::string line = "G4h B4e G4e | B4h A4q |";
    Song song;
    song.title = "Amazing Grace";
    song.tempo = 104;
    song.beatsPerBar = 3;
    song.beatUnit = 4;
    song.melody = "D4q | " + line + " G4h E4q | D4h D4q | " + line
        + " D5h. | D5h B4q | D5h B4e G4e | B4h A4q |" + " G4h E4q | D4h D4q | " + line
        + " G4h. | G4h";
    // -:q lies under the D4q pickup, and the closing G:h lasts two beats, completing that bar.
    song.chords = "-:q | G:h. | G:h. | C:h. | G:h. | G:h. | G:h. | D:h. | D:h. | G:h. | G:h. | "
                  "C:h. | G:h. |"
                  " G:h. | D:h. | G:h. | G:h";
    song.passes = { { Clarinet, 0, Accompaniment::Sustained, Strings },
        { Violin, 12, Accompaniment::Waltz, Harp } };
    song.bassProgram = Cello;
    return song;
}

Song lullaby()
{
    Song song;
    song.title = "Lullaby";
    song.tempo = 66;
    song.beatsPerBar = 3;
    song.beatUnit = 4;
    song.melody
        = "E4e E4e | G4q. E4e E4q | G4h E4e G4e | C5q B4q. A4e | A4q G4q D4e E4e | F4q D4q D4e E4e "
          "|"
          " F4h D4e F4e | B4e A4e G4q B4q | C5h C4e C4e | C5h A4e F4e | G4h E4e C4e | F4q G4q A4q |"
          " G4h C4e C4e | C5h A4e F4e | G4h E4e C4e | F4e E4e D4q G4q | C4h";
    // -:q lies under the two-eighth pickup E4e E4e, 240 + 240 = 480 ticks.
    song.chords = "-:q | C:h. | C:h. | G:h. | G:h. | G7:h. | G7:h. | G7:h. | C:h. | F:h. | C:h. | "
                  "Dm:h. | C:h. |"
                  " F:h. | C:h. | G7:h. | C:h";
    song.passes = { { MusicBox, 12, Accompaniment::Arpeggio, Harp } };
    return song;
}

Song minuetInG()
{
    const std::string first
        = "D5q G4e A4e B4e C5e | D5q G4q G4q | E5q C5e D5e E5e F#5e | G5q G4q G4q |"
          " C5q D5e C5e B4e A4e | B4q C5e B4e A4e G4e |";
    Song song;
    song.title = "Minuet in G";
    song.tempo = 120;
    song.beatsPerBar = 3;
    song.beatUnit = 4;
    song.melody
        = first + " F#4q G4e A4e B4e G4e | A4h. | " + first + " A4q B4e A4e G4e F#4e | G4h.";
    // chords is the six bars under first; both are used twice, each time followed by a different
    // pair of closing bars.
    const std::string chords = "G:h. | G:h. | C:h. | G:h. | Am:h. | G:h. |";
    song.chords = chords + " D:h. | D:h. | " + chords + " D7:h. | G:h.";
    song.passes = { { Harpsichord, 0, Accompaniment::Waltz, Harpsichord },
        { Piano, 0, Accompaniment::Alberti, Piano } };
    song.bassProgram = Cello;
    return song;
}

Song twinkle()
{
    // Melody and chords are joined from matching pieces in the same order: opening is four bars
    // like openingChords, middle two like middleChords.
    const std::string opening = "C4q C4q G4q G4q | A4q A4q G4h | F4q F4q E4q E4q | D4q D4q C4h |";
    const std::string middle = "G4q G4q F4q F4q | E4q E4q D4h |";
    const std::string openingChords = "C:w | F:h C:h | F:h C:h | G:h C:h |";
    const std::string middleChords = "C:h F:h | C:h G:h |";
    Song song;
    song.title = "Twinkle, Twinkle, Little Star";
    song.tempo = 104;
    song.beatsPerBar = 4;
    song.beatUnit = 4;
    song.melody = opening + middle + middle + opening;
    song.chords = openingChords + middleChords + middleChords + openingChords;
    song.passes = { { Piano, 0, Accompaniment::Alberti, Piano },
        { Recorder, 12, Accompaniment::Arpeggio, Harp } };
    return song;
}

} // namespace

std::vector<Song> demoSongs()
{
    return { odeToJoy(), greensleeves(), furElise(), morningMood(), canonInD(), frereJacques(),
        amazingGrace(), lullaby(), minuetInG(), twinkle() };
}

} // namespace demo
