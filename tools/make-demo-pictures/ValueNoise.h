#pragma once

#include <cstdint>

namespace demo {

// Smooth value noise on a lattice, and sums of its octaves, for textures that should look
// natural: cloud banks, hill ridges, ripples on water. Values lie in [0, 1].
class ValueNoise {
public:
    explicit ValueNoise(std::uint32_t seed)
        : m_seed(seed)
    {
    }

    double at(double x, double y) const;
    double fractal(double x, double y, int octaves, double persistence = 0.5) const;

    double at(double x) const { return at(x, 0.5); }
    double fractal(double x, int octaves, double persistence = 0.5) const
    {
        return fractal(x, 0.5, octaves, persistence);
    }

private:
    double lattice(std::int64_t x, std::int64_t y) const;

    std::uint32_t m_seed;
};

} // namespace demo
