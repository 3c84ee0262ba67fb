#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// A Standard MIDI File of format 1: one track of tempo and metre, then one track per
// instrument, each on its own channel. Times are in ticks, TicksPerQuarter to a quarter note.
class MidiFile {
public:
    static constexpr int TicksPerQuarter = 480;

    MidiFile(std::string title, int quarterNotesPerMinute, int beatsPerBar, int beatUnit);

    // A new instrument track; returns its index for addNote. General MIDI program numbers
    // count from 0 (0 piano, 40 violin, 73 flute...).
    int addTrack(const std::string& name, int program, int volume, int pan);
    void addNote(int track, std::int64_t start, std::int64_t duration, int key, int velocity);

    std::int64_t length() const { return m_length; }

    // The whole file; empty when a value is out of range for the format.
    std::vector<std::uint8_t> bytes() const;
    bool write(const std::string& path, std::string& error) const;

private:
    struct Event {
        std::int64_t tick;
        int order; // at the same tick, ends of notes come before starts
        std::vector<std::uint8_t> data;
    };
    struct Track {
        std::string name;
        int channel;
        int program;
        int volume;
        int pan;
        std::vector<Event> events;
    };

    std::string m_title;
    int m_tempo;
    int m_beatsPerBar;
    int m_beatUnit;
    std::vector<Track> m_tracks;
    std::int64_t m_length = 0;
};

} // namespace demo
