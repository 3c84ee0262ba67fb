/*
 * Hands out uniform floats from a buffer that is filled one generator block at a time. nextUniform
 * and fillUniform both read from m_numbers at m_used and refill it once it is used up, so single
 * draws and bulk fills together form one continuous sequence for a given seed.
 */
#include "painting/SeededRandomSource.h"

#include <algorithm>
#include <chrono>

namespace canvasfall {

SeededRandomSource::SeededRandomSource(std::uint32_t seed)
    : m_generator(seed)
{
}

void SeededRandomSource::fillUniform(std::span<float> values)
{
    std::size_t done = 0;
    while (done < values.size()) {
        if (m_used == m_numbers.size())
            refill();
        // Each round copies whichever is smaller, the rest of the request or the rest of the
        // buffer: with 10 numbers left and 25 wanted, 10 are copied, the buffer is refilled, and
        // the other 15 come from the new block.
        const std::size_t count = std::min(values.size() - done, m_numbers.size() - m_used);
        std::copy_n(m_numbers.begin() + static_cast<std::ptrdiff_t>(m_used), count,
            values.begin() + static_cast<std::ptrdiff_t>(done));
        m_used += count;
        done += count;
    }
}

void SeededRandomSource::refill()
{
    MersenneTwister::Block words;
    m_generator.nextBlock(words);
    for (std::size_t i = 0; i < words.size(); ++i)
        m_numbers[i] = uniformOf(words[i]);
    m_used = 0;
}

std::uint32_t SeededRandomSource::seedFromTimeOfDay()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto bits = static_cast<std::uint64_t>(ticks);
    // Fold the fast-changing low bits and the slow high bits together.
    return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

} // namespace canvasfall
