/*
 * decide keeps the last frame's size for framePeriod and the moment pixels began waiting, which
 * presentBy turns into a deadline.
 */
#include "FrameRule.h"

namespace canvasfall {

FrameRule::Decision FrameRule::decide(std::chrono::nanoseconds now, std::int64_t pendingPixels)
{
    m_calm = pendingPixels < LargeChange;
    if (pendingPixels <= 0) {
        m_heldSince.reset();
        return Decision::NothingNew;
    }
    if (!m_heldSince)
        m_heldSince = now;
    // For example, 300 pixels pending since t wait at t+60 ms and are presented at t+100 ms.
    if (m_presentedAny && pendingPixels < SmallChange && now - *m_heldSince < LongestHold)
        return Decision::Hold;
    m_heldSince.reset();
    m_presentedAny = true;
    return Decision::Present;
}

std::optional<std::chrono::nanoseconds> FrameRule::presentBy() const
{
    if (!m_heldSince)
        return std::nullopt;
    return *m_heldSince + LongestHold;
}

} // namespace canvasfall
