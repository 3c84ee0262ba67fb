#include "painting/SeededRandomSource.h"

#include <chrono>

namespace canvasfall {

SeededRandomSource::SeededRandomSource(std::uint32_t seed)
    : m_generator(seed)
{
}

float SeededRandomSource::nextUniform()
{
    constexpr float Scale = 1.0f / 16777216.0f;
    return static_cast<float>(m_generator() >> 8) * Scale;
}

std::uint32_t SeededRandomSource::seedFromTimeOfDay()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto bits = static_cast<std::uint64_t>(ticks);
    // Fold the fast-changing low bits and the slow high bits together.
    return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

} // namespace canvasfall
