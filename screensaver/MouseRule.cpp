#include "MouseRule.h"

#include <cmath>

namespace canvasfall {

namespace {

// A counting window closes when a move comes more than this long after it opened.
constexpr double CountingWindowSeconds = 10.0;

} // namespace

MouseRule::MouseRule(int sensitivity)
    : m_sensitivity(sensitivity)
{
}

void MouseRule::activate(Point position)
{
    m_activated = true;
    m_lastPosition = position;
}

MouseRule::Outcome MouseRule::pointerMoved(
    Point position, bool overBackground, std::chrono::nanoseconds now)
{
    const bool moved = !m_lastPosition || *m_lastPosition != position;
    m_lastPosition = position;
    if (!m_activated || !moved || !overBackground)
        return Outcome::Ignored;

    ++m_moveCount;
    if (m_moveCount == m_sensitivity)
        return Outcome::EndRun;

    // The move is counted before the window is looked at, so a move after a long pause still
    // belongs to the old window; only the next one opens a new window.
    const double seconds = std::chrono::duration<double>(now).count();
    if (!m_windowStart) {
        m_windowStart = std::nearbyint(seconds);
    } else if (seconds - *m_windowStart > CountingWindowSeconds) {
        m_windowStart.reset();
        m_moveCount = 0;
    }
    return Outcome::Counted;
}

} // namespace canvasfall
