/*
 * Maps each integer lattice point to a fixed pseudo-random value in [0, 1] and blends the four
 * corners around a point with a smooth fade. It then sums octaves of that noise at doubling
 * frequency. The same seed and coordinates always give the same value.
 */
#include "ValueNoise.h"

#include <cmath>

namespace demo {

namespace {

// Fade curve 6t^5 - 15t^4 + 10t^3: it maps 0 to 0, 0.5 to 0.5 and 1 to 1, with zero slope at both
// ends, so cell borders do not show as creases.
double smooth(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

} // namespace

double ValueNoise::lattice(std::int64_t x, std::int64_t y) const
{
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B185EBCA87ull
        ^ static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^ m_seed * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    // The low 24 bits of the hash, divided by their largest value, give a number in [0, 1].
    return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double ValueNoise::at(double x, double y) const
{
    // floor rather than truncation keeps negative points in the right cell: x = -0.25 lies in cell
    // -1 with fraction 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
    const double bottom
        = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double ValueNoise::fractal(double x, double y, int octaves, double persistence) const
{
    double sum = 0.0;
    double amplitude = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave is shifted so the lattice points of the octaves do not line up.
        sum += amplitude * at(x + octave * 17.31, y + octave * 9.73);
        total += amplitude;
        amplitude *= persistence;
        x *= 2.0;
        y *= 2.0;
    }
    // Dividing by the summed weights keeps the result in [0, 1]: four octaves at persistence 0.5
    // weigh 1 + 0.5 + 0.25 + 0.125 = 1.875.
    return sum / total;
}

} // namespace demo
