#pragma once

#include <cstdint>

namespace demo {

// A small generator whose sequence is the same on every compiler and library, so the demo
// pictures come out byte for byte the same wherever they are rebuilt. The standard
// distributions are not portable in that sense.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }

    std::uint64_t next()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    double between(double low, double high) { return low + (high - low) * unit(); }

    int below(int bound) { return static_cast<int>(unit() * bound); }

private:
    std::uint64_t m_state;
};

} // namespace demo
