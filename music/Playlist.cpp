/*
 * Walks songs 1..10 as a ring, skipping any song whose switch is not exactly 1.
 */
#include "Playlist.h"

namespace canvasfall {

Playlist::Playlist(const SongSwitches& switches)
    : m_switches(switches)
{
}

bool Playlist::isOn(int song) const
{
    return song >= 1 && song <= SongCount && m_switches[song - 1] == 1;
}

void Playlist::switchAllOff()
{
    m_switches.fill(0);
}

std::optional<int> Playlist::advance()
{
    for (int step = 1; step <= SongCount; ++step) {
        // From current song c, step s gives (c+s-1)%10+1: with c=10 and s=1 that is song 1; with
        // c=0 the scan starts at 1.
        const int song = (m_currentSong + step - 1) % SongCount + 1;
        if (isOn(song)) {
            m_currentSong = song;
            return song;
        }
    }
    return std::nullopt;
}

std::optional<int> Playlist::restart()
{
    if (isOn(m_currentSong))
        return m_currentSong;
    return advance();
}

} // namespace canvasfall
