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
// The figure was chosen by counting the waves of one Filter-100 pass over real pictures of
// 1024 × 768: photographs had about 4,000 (a soft, blurred photograph) to 52,000 (a detailed
// circuit board), most around 10,000 to 20,000; smooth artwork 1,700 to 15,000. At 40 ns an
// iteration the first-run settings (Filter 100, Speed 24080, so `DelayCount` 11840) give a
// wave 0.47 ms, and such a photograph takes about 4 to 10 seconds a pass. Speed 1 (`DelayCount`
// 59998) is five times slower, and Speed 30000 (`DelayCount` 0) paints as fast as the window
// can show it.
inline constexpr std::chrono::nanoseconds NominalIterationTime { 40 };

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
    return WaveBaseTime + NominalIterationTime * iterations;
}

} // namespace canvasfall
