#pragma once

#include <cstdint>

namespace canvasfall {

// A colour as 0x00BBGGRR: red in the lowest byte, then green, then blue.
using Color = std::int32_t;

// Larger than any colour: a cell holding it is painted, or is never to be painted.
inline constexpr Color PaintedMark = 20000000;

constexpr Color composeColor(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}
constexpr int redOf(Color color)
{
    return color & 0xFF;
}
constexpr int greenOf(Color color)
{
    return (color >> 8) & 0xFF;
}
constexpr int blueOf(Color color)
{
    return (color >> 16) & 0xFF;
}

} // namespace canvasfall
