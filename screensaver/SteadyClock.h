#pragma once

#include "Clock.h"

namespace canvasfall {

// The machine's monotonic clock; it never jumps with the time of day.
class SteadyClock final : public Clock {
public:
    std::chrono::nanoseconds now() const override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

} // namespace canvasfall
