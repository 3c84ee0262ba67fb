#pragma once

#include "painting/Color.h"

#include <cmath>

namespace canvasfall {

// The three channels of a colour, as `SplitRGB` gives them: red the lowest byte, green the
// second, blue the third. Painting data only ever holds colours 0..0xFFFFFF here (the capture
// drops any higher bits), so taking the bytes is the same as the floating-point split.
struct Channels {
    int red = 0;
    int green = 0;
    int blue = 0;

    // The brightness of a pixel: `Blue` + `Red` + `Green`, 0..765.
    constexpr int sum() const { return blue + red + green; }
};

constexpr Channels splitRGB(Color color)
{
    return { redOf(color), greenOf(color), blueOf(color) };
}

// Which of a pixel's own channels `ChannelColor` and `TintColor` let through: 1 lets it
// through, 0 blocks it. The driver sets them right before the passes that read them.
struct ChannelMasks {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend constexpr bool operator==(const ChannelMasks&, const ChannelMasks&) = default;
};

// The five painting modules, `mdlFilterWithPaintOption1` to `mdlFilterWithPaintOption5`. They
// run the same region painter and differ only in the colour they draw a pixel in.
enum class PaintModule {
    OwnColor = 1,
    ChannelColor = 2,
    GrayColor = 3,
    TintColor = 4,
    DarkColor = 5,
};

// Conversions from floating point round to the nearest integer, ties to even, which is what
// nearbyint does in the default rounding mode.
inline int roundToEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

constexpr Color channelColor(Channels pixel, ChannelMasks masks)
{
    return composeColor(masks.red * pixel.red, masks.green * pixel.green, masks.blue * pixel.blue);
}

inline Color grayColor(int colorSum)
{
    const int level = roundToEven(colorSum / 3.0);
    return composeColor(level, level, level);
}

// Masked-out channels take the pixel's gray level, masked-in ones keep their own value. The
// gray level stays unrounded until the channel's value is formed, as the colour rule asks.
inline Color tintColor(Channels pixel, int colorSum, ChannelMasks masks)
{
    const double gray = colorSum / 3.0;
    const auto tint
        = [gray](int channel, int mask) { return roundToEven(gray + mask * (channel - gray)); };
    return composeColor(
        tint(pixel.red, masks.red), tint(pixel.green, masks.green), tint(pixel.blue, masks.blue));
}

// Removes the pixel's gray part: at least one channel becomes 0, and grays become black.
constexpr Color darkColor(Channels pixel)
{
    int least = pixel.red < pixel.green ? pixel.red : pixel.green;
    least = pixel.blue < least ? pixel.blue : least;
    return composeColor(pixel.red - least, pixel.green - least, pixel.blue - least);
}

// The colour module draws a pixel of captured colour in. Every module colours a pixel from its
// own channels and its own sum, the seed of a region included.
inline Color colorFor(PaintModule module, Color color, ChannelMasks masks)
{
    const Channels pixel = splitRGB(color);
    switch (module) {
    case PaintModule::OwnColor:
        return color;
    case PaintModule::ChannelColor:
        return channelColor(pixel, masks);
    case PaintModule::GrayColor:
        return grayColor(pixel.sum());
    case PaintModule::TintColor:
        return tintColor(pixel, pixel.sum(), masks);
    case PaintModule::DarkColor:
        return darkColor(pixel);
    }
    return color;
}

} // namespace canvasfall
