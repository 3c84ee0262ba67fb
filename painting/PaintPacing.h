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
// at and one for every pixel drawn, so that one frame never holds up the window for long even
// when many waves are due at once; what is left stays due for the next calls. Measured on a
// 2-core machine: about 1 to 2 ms at Filter 100, where regions are large and their pixels lie
// together, and about 7 ms at Filter 0 on a 3840 × 2160 picture, where every pixel is a seed at
// a random place and waits for memory.
inline constexpr std::int64_t MaxWorkPerAdvance = 100'000;

// How long the painter waits after a wave with the given `DelayCount`; a count below 1 waits
// nothing.
constexpr std::chrono::nanoseconds waveDuration(std::int32_t delayCount)
{
    const std::int64_t iterations = std::max<std::int32_t>(delayCount, 0);
    return WaveBaseTime + NominalIterationTime * iterations;
}

} // namespace canvasfall
