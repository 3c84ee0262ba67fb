#include "IdleRule.h"

#include <algorithm>

namespace canvasfall {

IdleRule::IdleRule(Actions actions, std::chrono::milliseconds minute)
    : m_actions(std::move(actions))
    , m_minute(minute)
{
}

void IdleRule::setMinutes(int minutes)
{
    minutes = std::clamp(minutes, 0, LongestMinutes);
    if (minutes == m_minutes)
        return;
    m_minutes = minutes;
    // A run on screen keeps going; the new length applies from its end.
    if (m_running)
        return;
    if (m_minutes == 0) {
        m_idle = false;
        m_actions.stopWatching();
        return;
    }
    watchAgain();
}

void IdleRule::userIdle()
{
    m_idle = true;
    if (m_minutes == 0 || m_running || m_inhibited)
        return;
    m_running = true;
    m_actions.startRun();
}

void IdleRule::userActive()
{
    m_idle = false;
}

void IdleRule::runEnded()
{
    m_running = false;
    // Counted again from the run's end: a run that ended without any input (killed, or refused
    // because another one is on screen) must not be started again at once, and forever.
    if (m_minutes > 0)
        watchAgain();
}

void IdleRule::setInhibited(bool inhibited)
{
    const bool released = m_inhibited && !inhibited;
    m_inhibited = inhibited;
    // The person may have been away through a whole film: the screensaver comes one full idle
    // time after the player lets go, not the moment it does.
    if (released && m_idle && !m_running && m_minutes > 0)
        watchAgain();
}

void IdleRule::watchAgain()
{
    m_idle = false;
    m_actions.watch(m_minute * m_minutes);
}

} // namespace canvasfall
