#include "IdleRule.h"

#include <algorithm>

namespace canvasfall {

namespace {

// Enough to reach the longest wait from a one-minute setting; more would only risk overflow.
constexpr int MostDoublings = 16;

} // namespace

IdleRule::IdleRule(
    Actions actions, std::chrono::milliseconds minute, std::function<Clock::time_point()> now)
    : m_actions(std::move(actions))
    , m_minute(minute)
    , m_now(std::move(now))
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

std::chrono::milliseconds IdleRule::idleTime() const
{
    const std::chrono::milliseconds usual = m_minute * m_minutes;
    if (m_failuresInRow < FailuresBeforeBackoff)
        return usual;
    const int doublings = std::min(m_failuresInRow - FailuresBeforeBackoff + 1, MostDoublings);
    const std::chrono::milliseconds longest = std::max(usual, m_minute * LongestBackoffMinutes);
    return std::min<std::chrono::milliseconds>(usual * (1 << doublings), longest);
}

void IdleRule::userIdle()
{
    m_idle = true;
    if (m_minutes == 0 || m_running || m_inhibited)
        return;
    m_running = true;
    m_inputDuringRun = false;
    m_runStarted = m_now();
    m_actions.startRun();
}

void IdleRule::userActive()
{
    m_idle = false;
    // The person is there: however soon the run ends now, it was theirs to end.
    if (m_running)
        m_inputDuringRun = true;
}

void IdleRule::runEnded()
{
    if (m_running) {
        const bool failed = !m_inputDuringRun && m_now() - m_runStarted < ShortestRun;
        m_failuresInRow = failed ? m_failuresInRow + 1 : 0;
        if (m_failuresInRow == FailuresBeforeBackoff && m_minutes > 0 && m_actions.backingOff)
            m_actions.backingOff(m_failuresInRow, idleTime());
    }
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
    m_actions.watch(idleTime());
}

} // namespace canvasfall
