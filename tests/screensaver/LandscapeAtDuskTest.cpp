#include "screensaver/LandscapeAtDusk.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace canvasfall {
namespace {

struct Rgb {
    int red;
    int green;
    int blue;
};

Rgb at(const std::vector<std::uint32_t>& pixels, int x, int y)
{
    const std::uint32_t pixel
        = pixels[static_cast<std::size_t>(y) * LandscapeAtDusk::Size.width + x];
    return { static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
        static_cast<int>(pixel & 0xFF) };
}

int brightness(const Rgb& color)
{
    return color.red + color.green + color.blue;
}

TEST(LandscapeAtDusk, IsAWholeOpaquePictureOfManyColours)
{
    const std::vector<std::uint32_t> pixels = LandscapeAtDusk::pixels();
    ASSERT_EQ(static_cast<std::int64_t>(pixels.size()), LandscapeAtDusk::Size.pixels());
    std::set<std::uint32_t> colors;
    for (const std::uint32_t pixel : pixels) {
        ASSERT_EQ(pixel >> 24, 0xFFu);
        colors.insert(pixel);
    }
    // Gradients, not a few flat areas: the painter's filter finds regions of every size.
    EXPECT_GT(colors.size(), 1000u);
}

TEST(LandscapeAtDusk, ShowsSkySunAndHillsWhereTheyBelong)
{
    const std::vector<std::uint32_t> pixels = LandscapeAtDusk::pixels();
    const struct {
        const char* what;
        int x;
        int y;
        Rgb expected;
    } cases[] = {
        { "night sky at the top", 0, 0, { 24, 38, 92 } },
        { "the sun's white centre", 326, 166, { 255, 250, 220 } },
        { "the nearest hill at the bottom left", 0, 319, { 30, 46, 52 } },
        { "the nearest hill at the bottom right", 479, 319, { 30, 46, 52 } },
        { "the farthest hill on the left", 40, 200, { 88, 64, 104 } },
        { "the middle hill below the sun", 240, 240, { 58, 70, 84 } },
    };
    for (const auto& point : cases) {
        SCOPED_TRACE(point.what);
        const Rgb shown = at(pixels, point.x, point.y);
        EXPECT_LE(std::abs(shown.red - point.expected.red), 2);
        EXPECT_LE(std::abs(shown.green - point.expected.green), 2);
        EXPECT_LE(std::abs(shown.blue - point.expected.blue), 2);
    }
}

TEST(LandscapeAtDusk, SkyBrightensTowardsTheHillsWhoseEdgesAreSoft)
{
    const std::vector<std::uint32_t> pixels = LandscapeAtDusk::pixels();
    // Down the left edge the sky gets brighter until the farthest hill, which is darker.
    int previous = brightness(at(pixels, 0, 0));
    int y = 1;
    for (; brightness(at(pixels, 0, y)) >= previous; ++y)
        previous = brightness(at(pixels, 0, y));
    EXPECT_GT(y, 150);
    EXPECT_LT(y, 200);
    // Above the nearest hill lie the flat colours of the hills behind it. With smooth edges
    // the pixel its ridge crosses is a mix of the two, in nearly every column; a staircase edge
    // would have none.
    const std::uint32_t nearHill = pixels.back();
    int softColumns = 0;
    for (int x = 0; x < LandscapeAtDusk::Size.width; ++x) {
        int edge = LandscapeAtDusk::Size.height - 1;
        while (pixels[static_cast<std::size_t>(edge) * LandscapeAtDusk::Size.width + x] == nearHill)
            --edge;
        const Rgb crossed = at(pixels, x, edge);
        const Rgb above = at(pixels, x, edge - 1);
        if (crossed.red != above.red || crossed.green != above.green || crossed.blue != above.blue)
            ++softColumns;
    }
    EXPECT_GT(softColumns, LandscapeAtDusk::Size.width * 9 / 10);
}

} // namespace
} // namespace canvasfall
