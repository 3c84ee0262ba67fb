#pragma once

#include <array>
#include <optional>

namespace canvasfall {

// The cycle over songs 1..10 and which of them are switched on. A song counts as on only when its
// setting is exactly 1; every other value keeps it out of the music.
class Playlist {
public:
    static constexpr int SongCount = 10;
    using SongSwitches = std::array<int, SongCount>; // MIDI1..MIDI10 as read from the settings

    explicit Playlist(const SongSwitches& switches);

    // The song the cycle stands on: 0 before the first song, else 1..10.
    int currentSong() const { return m_currentSong; }
    bool isOn(int song) const;

    void setSwitches(const SongSwitches& switches) { m_switches = switches; }
    void switchAllOff();

    // Moves to the next switched-on song after the current one (wrapping past 10, ending on the
    // current one when it is the only song on) and returns it; nothing when no song is on.
    std::optional<int> advance();

    // The song to start again by request: the current one when it is on, else the next one on.
    std::optional<int> restart();

private:
    SongSwitches m_switches;
    int m_currentSong = 0;
};

} // namespace canvasfall
