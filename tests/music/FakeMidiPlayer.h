#pragma once

#include "music/MidiPlayer.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace canvasfall {

// A player whose songs last a fixed number of seconds of test time, driven by secondPasses().
class FakeMidiPlayer final : public MidiPlayer {
public:
    explicit FakeMidiPlayer(int songSeconds = 3)
        : m_songSeconds(songSeconds)
    {
    }

    void PlayFile(const std::string& path) override
    {
        played.push_back(std::atoi(path.substr(0, path.find('.')).c_str()));
        m_secondsLeft = m_songSeconds;
    }
    void StopPlaying() override
    {
        ++stops;
        m_secondsLeft = 0;
    }
    bool IsPlaying() override { return m_secondsLeft > 0; }

    void secondPasses()
    {
        if (m_secondsLeft > 0)
            --m_secondsLeft;
    }

    std::vector<int> played; // song numbers, in the order they were started
    int stops = 0;

private:
    int m_songSeconds;
    int m_secondsLeft = 0;
};

} // namespace canvasfall
