#pragma once

#include "painting/RandomSource.h"

#include <cstdint>
#include <random>

namespace canvasfall {

// Uniform numbers in [0, 1) from a Mersenne Twister: the same seed gives the same shuffled
// paint order every time.
class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed);

    // The 24 high bits of a draw, scaled by 2^-24: every result is an exact float below 1, so
    // rounding can never turn one into 1.0.
    float nextUniform() override;

    // A seed taken from the time of day, so that every start of the screensaver shuffles
    // differently.
    static std::uint32_t seedFromTimeOfDay();

private:
    std::mt19937 m_generator;
};

} // namespace canvasfall
