#include "painting/SeededRandomSource.h"

#include <chrono>

namespace canvasfall {

SeededRandomSource::SeededRandomSource(std::uint32_t seed)
    : m_generator(seed)
{
}

void SeededRandomSource::fillUniform(std::span<float> values)
{
    m_generator.fill(values, uniformOf);
}

std::uint32_t SeededRandomSource::seedFromTimeOfDay()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto bits = static_cast<std::uint64_t>(ticks);
    // Fold the fast-changing low bits and the slow high bits together.
    return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

} // namespace canvasfall
