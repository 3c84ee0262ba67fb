#pragma once

#include <optional>
#include <string>

namespace canvasfall {

// Counts the seconds of a run and says when the music has to stop for good. The count wraps
// after 86398, a little less than a day; from the limit until that wrap every tick asks for the
// stop again, so music restarted by hand is silenced again within a second.
class SoundOffTimer {
public:
    static constexpr int LastTick = 86398;

    // The stored SoundOff text in minutes. Any positive number counts; 0, a negative number or
    // a text that is not a number means the music never stops by itself.
    explicit SoundOffTimer(const std::string& soundOffSetting);

    // Seconds after which the music stops; nothing when it never does.
    static std::optional<int> limitFromSetting(const std::string& soundOffSetting);

    std::optional<int> limit() const { return m_limit; }
    int ticks() const { return m_ticks; }

    enum class TickOutcome { KeepMusic, StopMusic };
    TickOutcome tick(); // once a second

private:
    std::optional<int> m_limit;
    int m_ticks = 0;
};

} // namespace canvasfall
