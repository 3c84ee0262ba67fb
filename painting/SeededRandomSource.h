#pragma once

#include "painting/MersenneTwister.h"
#include "painting/RandomSource.h"

#include <cstdint>

namespace canvasfall {

// Uniform numbers in [0, 1) from the Mersenne Twister MT19937: the same seed gives the same
// shuffled paint order every time.
class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed);

    // The 24 high bits of a draw, scaled by 2^-24: every result is an exact float below 1, so
    // rounding can never turn one into 1.0.
    float nextUniform() override { return uniformOf(m_generator()); }

    void fillUniform(std::span<float> values) override;

    // A seed taken from the time of day, so that every start of the screensaver shuffles
    // differently.
    static std::uint32_t seedFromTimeOfDay();

private:
    static constexpr float uniformOf(std::uint32_t bits)
    {
        constexpr float Scale = 1.0f / 16777216.0f;
        return static_cast<float>(bits >> 8) * Scale;
    }

    MersenneTwister m_generator;
};

} // namespace canvasfall
