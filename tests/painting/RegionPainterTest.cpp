// Small pictures whose regions can be worked out by hand. The capture keeps raster order here
// (RasterOrderRandom), so the first inner pixel, (1, 1), is the first seed.

#include "PaintingFixtures.h"
#include "TraceChecks.h"
#include "painting/PaintDriver.h"
#include "painting/TraceWriter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;

// Paints picture with technique 0 ("Full Color") at the given tolerance, seeds in raster
// order, and gives the trace without the size and order records.
std::vector<std::string> paintInRasterOrder(const Picture& picture, int filterLevel)
{
    std::ostringstream trace;
    TraceWriter writer(trace);
    testing::RasterOrderRandom random(picture.width * picture.height);
    PaintDriver driver(random);
    driver.setObserver(&writer);
    EXPECT_FALSE(driver.begin(picture, "fixture", { 0, filterLevel, 0 }, 0ns).has_value());
    while (driver.advance(0ns, writer) == PaintStatus::Painting) { }
    std::vector<std::string> lines;
    for (const std::string& line : testing::traceLines(trace.str())) {
        if (!line.starts_with("size ") && !line.starts_with("order "))
            lines.push_back(line);
    }
    return lines;
}

// The drawn positions ("x y") of the region of the first seed.
std::vector<std::string> firstRegion(const std::vector<std::string>& lines)
{
    std::vector<std::string> region;
    bool seen = false;
    for (const std::string& line : lines) {
        if (line.starts_with("seed ")) {
            if (seen)
                break;
            seen = true;
        } else if (seen && line.starts_with("draw ")) {
            region.push_back(line.substr(5, line.rfind(' ') - 5));
        }
    }
    return region;
}

// A flat 5 × 5 picture: inner pixels (1..3, 1..3). From the seed (1, 1) the first wave takes
// right, below, below right. The second wave expands (2,1) first: (3,1), then (3,2), which
// (2,2) could also reach but joins from its first parent; then (1,2): (1,3) and (2,3), which
// (2,2) below could also reach; then (2,2): (3,3). The third wave finds nothing, and every
// later seed is already painted and is skipped without a wave.
TEST(RegionPainter, WavesGrowBreadthFirstAndJoinFromTheFirstParent)
{
    const auto lines = paintInRasterOrder(testing::filledPicture(5, 5, 0x102030), 100);
    const std::vector<std::string> expected {
        "pass 1 module 1 masks 0 0 0",
        "seed 7 1 1",
        "draw 1 1 302010",
        "draw 2 1 302010",
        "draw 1 2 302010",
        "draw 2 2 302010",
        "wave",
        "draw 3 1 302010",
        "draw 3 2 302010",
        "draw 1 3 302010",
        "draw 2 3 302010",
        "draw 3 3 302010",
        "wave",
        "wave",
    };
    EXPECT_EQ(lines, expected);
}

TEST(RegionPainter, FilterZeroPaintsEveryPixelAloneInPaintOrder)
{
    const auto lines = paintInRasterOrder(testing::filledPicture(5, 4, 0x808080), 0);
    std::vector<std::string> expected { "pass 1 module 1 masks 0 0 0" };
    int index = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            ++index;
            if (x == 0 || y == 0 || x == 4 || y == 3)
                continue;
            const std::string at = std::to_string(x) + " " + std::to_string(y);
            expected.push_back("seed " + std::to_string(index) + " " + at);
            expected.push_back("draw " + at + " 808080");
            expected.push_back("wave");
        }
    }
    EXPECT_EQ(lines, expected);
}

TEST(RegionPainter, FilterOneTakesOnlyTheSeedsOwnBrightness)
{
    // Brightness 300 in the middle column; one step brighter and darker beside it (a
    // difference of 1 in one channel, 0x65 vs 0x64 red).
    Picture picture = testing::filledPicture(5, 5, composeColor(100, 100, 100));
    for (int y = 1; y < 4; ++y) {
        picture.pixels[static_cast<std::size_t>(y * 5 + 1)] = composeColor(101, 100, 100);
        picture.pixels[static_cast<std::size_t>(y * 5 + 3)] = composeColor(99, 100, 100);
    }
    // The seed (1, 1) is 301: only its column joins.
    EXPECT_EQ(firstRegion(paintInRasterOrder(picture, 1)),
        (std::vector<std::string> { "1 1", "1 2", "1 3" }));
    // At 2 the middle column (a difference of 1) joins as well, but not 299 (a difference
    // of 2).
    EXPECT_EQ(firstRegion(paintInRasterOrder(picture, 2)),
        (std::vector<std::string> { "1 1", "2 1", "1 2", "2 2", "1 3", "2 3" }));
}

TEST(RegionPainter, GradientStopsAtTheToleranceAroundTheSeed)
{
    // Each column is 1 gray level (brightness 3) brighter than the one before. With a
    // tolerance of 10 the seed's region spans brightness 3 × 1 to 3 × 4 around it: columns
    // 1 to 4, though every single step is small.
    Picture picture { 12, 4, {} };
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 12; ++x)
            picture.pixels.push_back(composeColor(50 + x, 50 + x, 50 + x));
    }
    auto region = firstRegion(paintInRasterOrder(picture, 10));
    std::sort(region.begin(), region.end());
    std::vector<std::string> expected;
    for (int x = 1; x <= 4; ++x) {
        for (int y = 1; y <= 2; ++y)
            expected.push_back(std::to_string(x) + " " + std::to_string(y));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(region, expected);
}

TEST(RegionPainter, PicturesWithoutInnerPixelsPaintNothing)
{
    for (const auto& [width, height] : { std::pair { 1, 1 }, { 2, 9 }, { 9, 2 }, { 1, 5 } }) {
        const auto lines = paintInRasterOrder(testing::filledPicture(width, height, 5), 100);
        EXPECT_EQ(lines, (std::vector<std::string> { "pass 1 module 1 masks 0 0 0" }))
            << width << "x" << height;
    }
}

TEST(RegionPainter, SeedsOfModulesThreeAndFourAreColouredFromTheirOwnSum)
{
    // The seed (1, 1) is red (brightness 255); the last neighbour it tests is white
    // (brightness 765, refused at this tolerance). The seed is drawn before any test, so
    // its gray level must be 85.
    Picture picture = testing::filledPicture(4, 3, composeColor(255, 255, 255));
    picture.pixels[5] = composeColor(255, 0, 0);
    for (int technique : { 2, 3 }) {
        std::ostringstream trace;
        TraceWriter writer(trace);
        testing::RasterOrderRandom random(12);
        PaintDriver driver(random);
        driver.setObserver(&writer);
        ASSERT_FALSE(driver.begin(picture, "p", { technique, 5, 0 }, 0ns).has_value());
        while (driver.advance(0ns, writer) == PaintStatus::Painting) { }
        const auto lines = testing::traceLines(trace.str());
        const auto seed = std::find(lines.begin(), lines.end(), "seed 6 1 1");
        ASSERT_NE(seed, lines.end());
        // Gray: 85 85 85; tinted with blue only: 85 85 00.
        EXPECT_EQ(*(seed + 1), technique == 2 ? "draw 1 1 555555" : "draw 1 1 555500");
    }
}

} // namespace
} // namespace canvasfall

namespace canvasfall {
namespace {

// Draws an H-tree of white one-pixel lines: a segment, then at each of its ends a
// perpendicular one, halving the lengths every second level. All its 2^levels tips lie at
// the same distance from the centre, so the wave that reaches them holds them all.
void drawHTree(Picture& picture, int x, int y, int level, int levels)
{
    constexpr int FirstHorizontalHalf = 256;
    constexpr int FirstVerticalHalf = 128;
    if (level == levels)
        return;
    const bool horizontal = level % 2 == 0;
    const int half = (horizontal ? FirstHorizontalHalf : FirstVerticalHalf) >> (level / 2);
    for (int step = -half; step <= half; ++step) {
        const int px = horizontal ? x + step : x;
        const int py = horizontal ? y : y + step;
        picture.pixels[static_cast<std::size_t>(py) * picture.width + px] = 0xFFFFFF;
    }
    const int dx = horizontal ? half : 0;
    const int dy = horizontal ? 0 : half;
    drawHTree(picture, x - dx, y - dy, level + 1, levels);
    drawHTree(picture, x + dx, y + dy, level + 1, levels);
}

// Records the size of every wave.
class WaveSizes : public PaintObserver, public Canvas {
public:
    void pixelDrawnElsewhere(int, int, Color) override { ++drawn; }
    void seedTaken(std::int32_t, int, int) override
    {
        if (++seeds == 2)
            firstRegion = drawn;
    }
    void waveEnded() override
    {
        largest = std::max(largest, drawn - drawnBefore);
        drawnBefore = drawn;
    }
    long drawn = 0;
    long drawnBefore = 0;
    long largest = 0;
    long seeds = 0;
    long firstRegion = 0;
};

TEST(RegionPainter, WavesLargerThanSixteenBitsArePaintedWhole)
{
    Picture picture = testing::filledPicture(1028, 516, 0);
    const int centreX = 514;
    const int centreY = 258;
    drawHTree(picture, centreX, centreY, 0, 15);
    const long treePixels = std::count(picture.pixels.begin(), picture.pixels.end(), 0xFFFFFF);

    // The first seed is the centre of the tree: its draw puts it in slot 1, and every later
    // draw swaps with the last slot, which leaves slot 1 alone.
    const auto count = static_cast<double>(picture.width) * picture.height;
    const double centre = static_cast<double>(centreY) * picture.width + centreX;
    std::vector<float> draws(static_cast<std::size_t>(count), 0.99999994f);
    draws[0] = static_cast<float>((centre + 0.5) / count);
    testing::ScriptedRandom random(draws);

    PaintDriver driver(random);
    WaveSizes sizes;
    driver.setObserver(&sizes);
    ASSERT_FALSE(driver.begin(picture, "tree", { 0, 100, 0 }, 0ns));
    ASSERT_EQ(driver.paintingData().paintOrder(1), (PixelPosition { centreX, centreY }));
    while (driver.advance(1h, sizes) == PaintStatus::Painting) { }
    // The first region is the whole tree; the black background follows from other seeds.
    EXPECT_EQ(sizes.firstRegion, treePixels);
    EXPECT_GE(sizes.largest, 32768);
    EXPECT_EQ(sizes.drawn, 1026L * 514L);
}

} // namespace
} // namespace canvasfall
