#pragma once

#include <chrono>

namespace canvasfall {

// A monotonic time source. The window paces its painting and counts mouse moves against it, so
// tests can move time by hand instead of waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::nanoseconds now() const = 0;
};

} // namespace canvasfall
