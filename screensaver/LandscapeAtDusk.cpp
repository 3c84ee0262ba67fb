#include "LandscapeAtDusk.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace canvasfall {

namespace {

constexpr int Width = LandscapeAtDusk::Size.width;
constexpr int Height = LandscapeAtDusk::Size.height;
constexpr double FullTurn = 6.2832;

struct Color {
    double red;
    double green;
    double blue;
};

Color mix(const Color& from, const Color& to, double amount)
{
    return { from.red + (to.red - from.red) * amount, from.green + (to.green - from.green) * amount,
        from.blue + (to.blue - from.blue) * amount };
}

// The sky fades through three colours down to 70 % of the height and keeps the last one below.
Color skyAt(double y)
{
    constexpr Color Night { 24, 38, 92 };
    constexpr Color Rose { 196, 92, 110 };
    constexpr Color Horizon { 250, 196, 120 };
    constexpr double RoseAt = 0.55;
    const double t = std::clamp(y / (Height * 0.7), 0.0, 1.0);
    return t < RoseAt ? mix(Night, Rose, t / RoseAt)
                      : mix(Rose, Horizon, (t - RoseAt) / (1.0 - RoseAt));
}

// The sun: white at its centre, golden at 60 % of its radius, from there fading into the sky.
Color withSun(const Color& sky, double x, double y)
{
    constexpr double CentreX = Width * 0.68;
    constexpr double CentreY = Height * 0.52;
    constexpr double Radius = 46;
    constexpr Color Core { 255, 250, 220 };
    constexpr Color Gold { 255, 214, 120 };
    constexpr double GoldAt = 0.6;
    const double t = std::hypot(x - CentreX, y - CentreY) / Radius;
    if (t >= 1.0)
        return sky;
    if (t < GoldAt)
        return mix(Core, Gold, t / GoldAt);
    return mix(Gold, sky, (t - GoldAt) / (1.0 - GoldAt));
}

struct Hill {
    double base; // share of the height its ridge swings around
    double amplitude; // pixels
    double phase;
    Color color;
};

// From the farthest to the nearest, each drawn over the ones behind it.
constexpr std::array<Hill, 3> Hills { {
    { 0.62, 26, 0.4, { 88, 64, 104 } },
    { 0.72, 22, 1.9, { 58, 70, 84 } },
    { 0.84, 16, 3.1, { 30, 46, 52 } },
} };

// A ridge is a line through points 8 pixels apart, as a drawn path would be, not the smooth
// curve itself: the shape of the hills is the same at every size of the canvas.
constexpr int RidgeStep = 8;
constexpr int RidgePoints = Width / RidgeStep + 1;

std::array<double, RidgePoints> ridgeOf(const Hill& hill)
{
    std::array<double, RidgePoints> ridge {};
    for (int point = 0; point < RidgePoints; ++point) {
        const double t = double(point * RidgeStep) / Width * FullTurn;
        ridge[point] = Height * hill.base - hill.amplitude * std::sin(t * 1.3 + hill.phase)
            - hill.amplitude * 0.4 * std::sin(t * 3.7 + hill.phase * 2);
    }
    return ridge;
}

double ridgeHeightAt(const std::array<double, RidgePoints>& ridge, double x)
{
    const int segment = std::clamp(static_cast<int>(x / RidgeStep), 0, RidgePoints - 2);
    const double along = (x - segment * RidgeStep) / RidgeStep;
    return ridge[segment] + (ridge[segment + 1] - ridge[segment]) * along;
}

// How much of the pixel at (column, row) lies below the ridge, from 0 to 1. The ridge is smooth
// edged: the share is taken in thin slices across the pixel, each covered below the ridge.
double coverage(const std::array<double, RidgePoints>& ridge, int column, int row)
{
    // The ridge bends only at multiples of RidgeStep, so across one pixel it lies between its
    // heights at the two edges; most pixels are wholly above or below it.
    const double left = ridgeHeightAt(ridge, column);
    const double right = ridgeHeightAt(ridge, column + 1);
    if (row + 1 <= std::min(left, right))
        return 0;
    if (row >= std::max(left, right))
        return 1;
    constexpr int Slices = 16;
    double covered = 0;
    for (int slice = 0; slice < Slices; ++slice) {
        const double top = ridgeHeightAt(ridge, column + (slice + 0.5) / Slices);
        covered += std::clamp(row + 1 - top, 0.0, 1.0);
    }
    return covered / Slices;
}

std::uint32_t packed(const Color& color)
{
    const auto channel = [](double value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 255.0)));
    };
    return 0xFF000000u | channel(color.red) << 16 | channel(color.green) << 8 | channel(color.blue);
}

} // namespace

std::vector<std::uint32_t> LandscapeAtDusk::pixels()
{
    std::array<std::array<double, RidgePoints>, Hills.size()> ridges {};
    for (std::size_t hill = 0; hill < Hills.size(); ++hill)
        ridges[hill] = ridgeOf(Hills[hill]);

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(Size.pixels()));
    for (int row = 0; row < Height; ++row) {
        // Colours are taken at the pixel's centre.
        const double y = row + 0.5;
        const Color sky = skyAt(y);
        for (int column = 0; column < Width; ++column) {
            Color color = withSun(sky, column + 0.5, y);
            for (std::size_t hill = 0; hill < Hills.size(); ++hill) {
                const double share = coverage(ridges[hill], column, row);
                if (share > 0)
                    color = mix(color, Hills[hill].color, share);
            }
            pixels[static_cast<std::size_t>(row) * Width + column] = packed(color);
        }
    }
    return pixels;
}

} // namespace canvasfall
