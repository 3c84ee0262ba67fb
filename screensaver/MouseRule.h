#pragma once

#include "Point.h"

#include <chrono>
#include <optional>

namespace canvasfall {

// Decides when mouse movement over the background ends the run: the sensitivity-th counted
// move does, where the count starts again after a pause. A move is counted only after the window
// has been activated and only when the pointer really moved: window systems send move events
// with an unchanged position when a window appears under the pointer.
class MouseRule {
public:
    explicit MouseRule(int sensitivity);

    // The run has started; position is where the pointer is now.
    void activate(Point position);
    bool activated() const { return m_activated; }

    enum class Outcome { Ignored, Counted, EndRun };
    // A move to position (global coordinates) at time now; overBackground is false over the
    // picture or the clock line, where moves never count.
    Outcome pointerMoved(Point position, bool overBackground, std::chrono::nanoseconds now);

    int moveCount() const { return m_moveCount; }

private:
    int m_sensitivity;
    bool m_activated = false;
    std::optional<Point> m_lastPosition;
    int m_moveCount = 0;
    // Start of the current counting window in whole seconds; empty when no window is open.
    std::optional<double> m_windowStart;
};

} // namespace canvasfall
