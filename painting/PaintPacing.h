#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace canvasfall {

// The painting's pace. After every wave the painter "waits" `DelayCount` iterations of an empty
// loop; we spend that wait as time instead of burning the processor, giving each iteration a
// fixed nominal duration. A wave is due when the waits of all the waves before it have passed,
// so the painting takes the same time, and shows the same things at the same moments, on any
// machine and at any frame rate.
//
// The figures were chosen by measuring photograph-like pictures of 1024 × 768 with the
// first-run settings (Filter 100, Speed 24080, so `DelayCount` 11840): they have about 150,000
// to 250,000 waves in a pass (most regions are small), which at 2.5 ns an iteration makes one
// pass last roughly 4 to 8 seconds. Speed 1 (`DelayCount` 59998) is then five times slower, and
// Speed 30000 (`DelayCount` 0) paints as fast as the window can show it.
inline constexpr std::chrono::duration<std::int64_t, std::pico> NominalIterationTime { 2500 };

// What a wave costs before its wait: none, so Speed 30000 is limited only by the work allowance
// of each call below.
inline constexpr std::chrono::nanoseconds WaveBaseTime { 0 };

// The most work one call of PaintDriver::advance does, counted as one unit for every seed looked
// at and one for every pixel drawn (about 2 ms of work on a slow machine), so that one frame
// never holds up the window for long even when many waves are due at once. What is left stays
// due and is painted by the next calls.
inline constexpr std::int64_t MaxWorkPerAdvance = 250'000;

// How long the painter waits after a wave with the given `DelayCount`; a count below 1 waits
// nothing.
constexpr std::chrono::nanoseconds waveDuration(std::int32_t delayCount)
{
    const std::int64_t iterations = std::max<std::int32_t>(delayCount, 0);
    return WaveBaseTime
        + std::chrono::duration_cast<std::chrono::nanoseconds>(NominalIterationTime * iterations);
}

} // namespace canvasfall
