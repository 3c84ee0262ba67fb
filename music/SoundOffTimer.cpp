#include "SoundOffTimer.h"

#include "store/SettingsStore.h"

namespace canvasfall {

namespace {
constexpr int SecondsPerMinute = 60;
}

SoundOffTimer::SoundOffTimer(const QString& soundOffSetting)
    : m_limit(limitFromSetting(soundOffSetting))
{
}

std::optional<int> SoundOffTimer::limitFromSetting(const QString& soundOffSetting)
{
    const std::optional<qint16> minutes = toInt16(soundOffSetting);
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
    if (m_ticks > LastTick)
        m_ticks = 0;
    return outcome;
}

} // namespace canvasfall
