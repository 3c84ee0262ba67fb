/*
 * Checks PictureFit::place, which turns a picture's natural size, the screen in device pixels and
 * a FitMode into a PicturePlacement: the canvas size after any shrink, why it shrank, the centred
 * origin, and which part of the canvas lands where on the screen. A table pins exact placements,
 * expectSound checks the rules every placement keeps, and sweeps run those rules over many
 * pictures and screens. Further tests cover largestPaintable against the engine and memory limits,
 * the text of shrinkNote, and the rounding of screenInDevicePixels.
 */
#include "screensaver/PictureFit.h"

#include <gtest/gtest.h>
#include <string>

namespace canvasfall {
namespace {

using Shrink = PicturePlacement::Shrink;
constexpr auto Natural = FitMode::NaturalSize;
constexpr auto Shrunk = FitMode::ShrinkLargerThanScreen;
constexpr PixelSize FullHd { 1920, 1080 };

// The place the window has always given a picture at its natural size: centred in device pixels,
// half of an odd difference rounded down.
Point centredAsBefore(PixelSize picture, PixelSize screen)
{
    // Integer division truncates toward zero, so negative differences need their own branch to
    // round down: a 2001-wide picture on 1920 gives -81, and -((81 + 1) / 2) = -41 where -81 / 2
    // would give -40.
    const auto floorHalf = [](int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); };
    return { floorHalf(screen.width - picture.width), floorHalf(screen.height - picture.height) };
}

// What holds for every placement: the canvas is never larger than the picture, stays within what
// a run can paint, keeps the picture's shape, and the part said to be on the screen is both on
// the canvas and on the screen.
void expectSound(const PicturePlacement& p, PixelSize screen, FitMode fit)
{
    EXPECT_LE(p.scaled.width, p.natural.width);
    EXPECT_LE(p.scaled.height, p.natural.height);
    EXPECT_LE(p.scaled.width, PictureFit::MaxSide);
    EXPECT_LE(p.scaled.height, PictureFit::MaxSide);
    EXPECT_LE(p.scaled.pixels(), PictureFit::MaxPixels);
    // Shrink::None is reported exactly when the canvas keeps the natural size, so every change of
    // size carries a reason and no other placement does.
    EXPECT_EQ(p.shrink == Shrink::None, p.scaled == p.natural);
    if (p.shrink != Shrink::None) {
        // Each side within a pixel of the picture's shape scaled to the other.
        const std::int64_t crossDifference = p.scaled.width * std::int64_t { p.natural.height }
            - p.scaled.height * std::int64_t { p.natural.width };
        // The products are taken in 64 bits since sides here reach 99999. For 2001 x 1000 shrunk
        // to 1920 x 960 the difference is 1920*1000 - 960*2001 = -960, within the bound of 2001.
        EXPECT_LE(std::abs(crossDifference), std::max(p.natural.width, p.natural.height));
    }
    // Shrunk to the screen, the canvas fits it and touches it on at least one side, so the picture
    // is made no smaller than the screen requires.
    if (fit == Shrunk && p.shrink == Shrink::ToScreen) {
        EXPECT_LE(p.scaled.width, screen.width);
        EXPECT_LE(p.scaled.height, screen.height);
        EXPECT_TRUE(p.scaled.width == screen.width || p.scaled.height == screen.height);
    }
    // Centring holds whether or not the picture shrank, and also when it is larger than the
    // screen, where the origin goes negative.
    EXPECT_EQ(p.origin, centredAsBefore(p.scaled, screen));
    EXPECT_GE(p.source.x, 0);
    EXPECT_GE(p.source.y, 0);
    EXPECT_LE(p.source.x + p.source.width, p.scaled.width);
    EXPECT_LE(p.source.y + p.source.height, p.scaled.height);
    // target is where source lands, the origin plus the source offset; with the checks above, the
    // visible part lies both on the canvas and on the screen.
    EXPECT_EQ(p.target, (Point { p.origin.x + p.source.x, p.origin.y + p.source.y }));
    EXPECT_GE(p.target.x, 0);
    EXPECT_GE(p.target.y, 0);
    EXPECT_LE(p.target.x + p.source.width, screen.width);
    EXPECT_LE(p.target.y + p.source.height, screen.height);
}

// Worked row: 40000 x 30000 at natural size passes the run's pixel limit and becomes 6688 x 5016,
// keeping its 4:3 shape; on 1920 x 1080 the origin is ((1920 - 6688) / 2, (1080 - 5016) / 2) =
// (-2384, -1968), so the visible source starts at (2384, 1968) and is the screen's size.
TEST(PictureFit, PlacesEachKindOfPictureOnTheScreen)
{
    const struct {
        const char* name;
        PixelSize picture;
        PixelSize screen;
        FitMode fit;
        PixelSize scaled;
        Shrink shrink;
        Point origin;
        // For 40000 x 100 the side limit 32767 binds and the height 100 * 32767 / 40000 = 81.9
        // becomes 82; for 100000 x 1 the height stays one row. A zero screen leaves the picture
        // unfitted and nothing visible.
        PixelRect source;
    } cases[] = {
        // The odd pixel of a margin goes to the right and the bottom.
        { "smaller, natural", { 1001, 601 }, FullHd, Natural, { 1001, 601 }, Shrink::None,
            { 459, 239 }, { 0, 0, 1001, 601 } },
        { "smaller, shrink: the same place", { 1001, 601 }, FullHd, Shrunk, { 1001, 601 },
            Shrink::None, { 459, 239 }, { 0, 0, 1001, 601 } },
        { "the screen's own size", FullHd, FullHd, Shrunk, FullHd, Shrink::None, { 0, 0 },
            { 0, 0, 1920, 1080 } },
        // The odd pixel cut off goes on the left.
        { "wider, natural", { 2001, 1000 }, FullHd, Natural, { 2001, 1000 }, Shrink::None,
            { -41, 40 }, { 41, 0, 1920, 1000 } },
        { "wider, shrink", { 2001, 1000 }, FullHd, Shrunk, { 1920, 960 }, Shrink::ToScreen,
            { 0, 60 }, { 0, 0, 1920, 960 } },
        { "taller, natural", { 1000, 2000 }, FullHd, Natural, { 1000, 2000 }, Shrink::None,
            { 460, -460 }, { 0, 460, 1000, 1080 } },
        { "taller, shrink", { 1000, 2000 }, FullHd, Shrunk, { 540, 1080 }, Shrink::ToScreen,
            { 690, 0 }, { 0, 0, 540, 1080 } },
        { "a camera's photograph, natural", { 6000, 4000 }, FullHd, Natural, { 6000, 4000 },
            Shrink::None, { -2040, -1460 }, { 2040, 1460, 1920, 1080 } },
        { "a camera's photograph, shrink", { 6000, 4000 }, FullHd, Shrunk, { 1620, 1080 },
            Shrink::ToScreen, { 150, 0 }, { 0, 0, 1620, 1080 } },
        // 1280 x 720 logical pixels at a ratio of 1.5.
        { "HiDPI: natural in device pixels", { 1280, 720 }, FullHd, Natural, { 1280, 720 },
            Shrink::None, { 320, 180 }, { 0, 0, 1280, 720 } },
        { "HiDPI: shrunk to the device pixels", { 3840, 2160 }, FullHd, Shrunk, FullHd,
            Shrink::ToScreen, { 0, 0 }, { 0, 0, 1920, 1080 } },
        { "only the memory limit binds", { 40000, 30000 }, FullHd, Natural, { 6688, 5016 },
            Shrink::ToPaintingLimit, { -2384, -1968 }, { 2384, 1968, 1920, 1080 } },
        { "huge, shrink: the screen binds first", { 40000, 30000 }, FullHd, Shrunk, { 1440, 1080 },
            Shrink::ToScreen, { 240, 0 }, { 0, 0, 1440, 1080 } },
        { "only the longest side binds", { 40000, 100 }, FullHd, Natural, { 32767, 82 },
            Shrink::ToPaintingLimit, { -15424, 499 }, { 15424, 0, 1920, 82 } },
        { "a line of pixels keeps one row", { 100000, 1 }, FullHd, Shrunk, { 1920, 1 },
            Shrink::ToScreen, { 0, 539 }, { 0, 0, 1920, 1 } },
        { "a screen larger than a run paints", { 10000, 8000 }, { 12000, 9000 }, Shrunk,
            { 6476, 5181 }, Shrink::ToPaintingLimit, { 2762, 1909 }, { 0, 0, 6476, 5181 } },
        { "no screen yet: nothing fitted, nothing visible", { 800, 600 }, { 0, 0 }, Shrunk,
            { 800, 600 }, Shrink::None, { -400, -300 }, { 400, 300, 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is compared field by field and then against the general rules, so a wrong
        // expectation and a broken rule show up separately.
        const PicturePlacement p = PictureFit::place(c.picture, c.screen, c.fit);
        EXPECT_EQ(p.natural, c.picture);
        EXPECT_EQ(p.scaled, c.scaled);
        EXPECT_EQ(p.shrink, c.shrink);
        EXPECT_EQ(p.origin, c.origin);
        EXPECT_EQ(p.source, c.source);
        expectSound(p, c.screen, c.fit);
    }
}

TEST(PictureFit, APictureThatFitsIsPlacedAsBeforeUnderEitherChoice)
{
    // The 801 x 601 screen has odd sides, so the rounded-down half margin is exercised on both
    // axes; the strides of 37 and 53 sample sizes from 1 up to the screen's own.
    for (const PixelSize screen : { FullHd, PixelSize { 1366, 768 }, PixelSize { 801, 601 } }) {
        for (int width = 1; width <= screen.width; width += 37) {
            for (int height = 1; height <= screen.height; height += 53) {
                const PixelSize picture { width, height };
                for (const FitMode fit : { Natural, Shrunk }) {
                    const PicturePlacement p = PictureFit::place(picture, screen, fit);
                    ASSERT_EQ(p.scaled, picture) << width << " x " << height;
                    ASSERT_EQ(p.origin, centredAsBefore(picture, screen));
                    ASSERT_EQ(p.source, (PixelRect { 0, 0, width, height }));
                }
            }
        }
    }
}

TEST(PictureFit, EveryPlacementKeepsShapeLimitsAndScreen)
{
    // Lengths sit either side of the edges: 1081 and 1921 just past Full HD, 32767 and 32768 at
    // the side limit, 99999 beyond it; the 1 x 1 screen makes almost every picture shrink.
    const PixelSize screens[] = { FullHd, { 1280, 1024 }, { 7680, 4320 }, { 1, 1 } };
    const int lengths[] = { 1, 2, 3, 799, 1080, 1081, 1921, 4001, 32767, 32768, 99999 };
    for (const PixelSize screen : screens) {
        for (const int width : lengths) {
            for (const int height : lengths) {
                for (const FitMode fit : { Natural, Shrunk }) {
                    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " on "
                        + std::to_string(screen.width) + " x " + std::to_string(screen.height));
                    expectSound(PictureFit::place({ width, height }, screen, fit), screen, fit);
                }
            }
        }
    }
}

TEST(PictureFit, AnEmptyPictureGetsAnEmptyPlacement)
{
    for (const PixelSize picture :
        { PixelSize { 0, 0 }, PixelSize { 0, 10 }, PixelSize { -5, 7 } }) {
        // A zero or negative side gives an empty canvas and an empty visible part with no shrink
        // reason, even when shrinking is chosen.
        const PicturePlacement p = PictureFit::place(picture, FullHd, Shrunk);
        EXPECT_TRUE(p.scaled.isEmpty());
        EXPECT_TRUE(p.source.isEmpty());
        EXPECT_EQ(p.shrink, Shrink::None);
    }
}

TEST(PictureFit, LargestPaintableStaysWithinTheEngineAndTheMemory)
{
    // Under the painting engine's own limits, and within 1 GiB at the run's cost a pixel.
    EXPECT_LE(PictureFit::MaxPixels, PaintingData::MaxPixels);
    EXPECT_LE(
        PictureFit::MaxPixels * PictureFit::RunBytesPerPixel + PictureFit::RunMemoryBesidesPictures,
        PictureFit::RunMemoryCeiling);
    // sizeProblem returning false means the engine accepts the size: a single row at MaxSide must
    // pass.
    EXPECT_FALSE(PaintingData::sizeProblem(PictureFit::MaxSide, 1));

    // The extremes include sides at the int maximum, whose area is far past what an int holds.
    const PixelSize sizes[] = { { 40000, 30000 }, { 32768, 1 }, { 1, 2'000'000'000 },
        { 2'147'483'647, 2'147'483'647 }, { 5793, 5793 }, { 5792, 5793 } };
    for (const PixelSize size : sizes) {
        const PixelSize largest = PictureFit::largestPaintable(size);
        SCOPED_TRACE(std::to_string(largest.width) + " x " + std::to_string(largest.height));
        EXPECT_FALSE(PaintingData::sizeProblem(largest.width, largest.height));
        EXPECT_GE(largest.width, 1);
        EXPECT_GE(largest.height, 1);
        // As large as allowed: a side at its limit, or within a row and a column of the
        // pixels a run may hold.
        if (largest != size) {
            // wh > Max - w - h means (w + 1)(h + 1) > Max + 1, so growing both sides by a pixel
            // would pass the limit: the result is as large as its shape allows.
            EXPECT_TRUE(std::max(largest.width, largest.height) == PictureFit::MaxSide
                || largest.pixels() > PictureFit::MaxPixels - largest.width - largest.height);
        }
    }
    // Sizes where the first estimate falls a pixel or two short of the largest.
    EXPECT_EQ(PictureFit::largestPaintable({ 9009, 3925 }), (PixelSize { 8776, 3823 }));
    EXPECT_EQ(PictureFit::largestPaintable({ 8806, 70157 }), (PixelSize { 2052, 16352 }));
    EXPECT_EQ(PictureFit::largestPaintable({ 5792, 5793 }), (PixelSize { 5792, 5793 }));
}

TEST(PictureFit, SaysWhenAPictureWasShrunkBeyondTheChoice)
{
    const PicturePlacement limited = PictureFit::place({ 40000, 30000 }, FullHd, Natural);
    // The note names the natural and painted sizes and both limits; it stays empty when the
    // screen, not the painting limit, caused the shrink, and when nothing shrank.
    EXPECT_EQ(PictureFit::shrinkNote(limited),
        "too large to paint at 40000 x 30000 pixels, shown at 6688 x 5016 (a run paints at most "
        "32767 pixels on a side and "
            + std::to_string(PictureFit::MaxPixels) + " in all)");
    EXPECT_EQ(PictureFit::shrinkNote(PictureFit::place({ 40000, 30000 }, FullHd, Shrunk)), "");
    EXPECT_EQ(PictureFit::shrinkNote(PictureFit::place({ 640, 480 }, FullHd, Natural)), "");
}

TEST(PictureFit, ScreenInDevicePixelsRoundsAsTheWindowDoes)
{
    const struct {
        PixelSize logical;
        double ratio;
        PixelSize device;
    } cases[] = {
        { { 1920, 1080 }, 1.0, { 1920, 1080 } },
        { { 1280, 720 }, 1.5, { 1920, 1080 } },
        { { 1366, 768 }, 1.25, { 1708, 960 } }, // 1707.5 rounds up
        { { 1707, 960 }, 1.125, { 1920, 1080 } }, // 1920.375
        { { 1440, 900 }, 2.0, { 2880, 1800 } },
    };
    // Each side is the logical length times the ratio, rounded to nearest: 1366 x 1.25 = 1707.5
    // gives 1708, and 1707 x 1.125 = 1920.375 gives 1920.
    for (const auto& c : cases)
        EXPECT_EQ(PictureFit::screenInDevicePixels(c.logical, c.ratio), c.device);
}

} // namespace
} // namespace canvasfall
