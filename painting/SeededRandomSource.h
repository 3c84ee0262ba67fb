#pragma once

#include "painting/MersenneTwister.h"
#include "painting/RandomSource.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace canvasfall {

// Uniform numbers in [0, 1) from the Mersenne Twister MT19937: the same seed gives the same
// shuffled paint order every time.
class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed);

    // The 24 high bits of a draw, scaled by 2^-24: every result is an exact float below 1, so
    // rounding can never turn one into 1.0.
    float nextUniform() override
    {
        if (m_used == m_numbers.size())
            refill();
        return m_numbers[m_used++];
    }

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

    // Numbers are made a generator's state at a time and handed out in order from here.
    void refill();

    MersenneTwister m_generator;
    std::array<float, MersenneTwister::StateSize> m_numbers {};
    std::size_t m_used = MersenneTwister::StateSize;
};

} // namespace canvasfall
