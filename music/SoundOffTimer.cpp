/*
 * Turns the SoundOff minutes into a limit in seconds and counts ticks against it.
 */
#include "SoundOffTimer.h"

#include "store/Int16Text.h"

#include <cstdint>

namespace canvasfall {

namespace {
constexpr int SecondsPerMinute = 60;
}

SoundOffTimer::SoundOffTimer(const std::string& soundOffSetting)
    : m_limit(limitFromSetting(soundOffSetting))
{
}

std::optional<int> SoundOffTimer::limitFromSetting(const std::string& soundOffSetting)
{
    // For example "5" gives 300 seconds; text that does not parse as a 16-bit number gives no
    // limit.
    const std::optional<std::int16_t> minutes = int16FromText(soundOffSetting);
    if (!minutes || *minutes <= 0)
        return std::nullopt;
    return int(*minutes) * SecondsPerMinute;
}

SoundOffTimer::TickOutcome SoundOffTimer::tick()
{
    if (!m_limit)
        return TickOutcome::KeepMusic;
    ++m_ticks;
    const TickOutcome outcome
        = m_ticks >= *m_limit ? TickOutcome::StopMusic : TickOutcome::KeepMusic;
    // Resets only after passing LastTick, so the tick reaching 86399 still reports against the
    // limit before the count returns to 0.
    if (m_ticks > LastTick)
        m_ticks = 0;
    return outcome;
}

} // namespace canvasfall
