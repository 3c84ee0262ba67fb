#include "PaintingFixtures.h"
#include "painting/PaintingData.h"
#include "painting/RegionPainter.h"
#include "painting/SeededRandomSource.h"
#include "painting/TraceWriter.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <sstream>

namespace canvasfall {
namespace {

struct Size {
    int width;
    int height;
};

class CaptureInvariants : public ::testing::TestWithParam<Size> { };

// Whatever the random numbers, including the extremes of [0, 1), the capture lists every
// position once, marks exactly the ring, and keeps an equal copy.
TEST_P(CaptureInvariants, HoldForAnyRandomNumbers)
{
    const auto [width, height] = GetParam();
    const Picture picture = testing::randomPicture(width, height, 3);
    SeededRandomSource seeded(11);
    testing::ScriptedRandom extremes({ 0.0f, 0.99999994f, 0.5f, 0.99999994f, 0.0f });
    testing::ScriptedRandom repeated({ 0.25f });
    for (RandomSource* random :
        std::initializer_list<RandomSource*> { &seeded, &extremes, &repeated }) {
        PaintingData data;
        ASSERT_FALSE(data.capture(picture, *random).has_value());
        ASSERT_EQ(data.pixelCount(), width * height);

        std::set<std::pair<int, int>> listed;
        for (std::int32_t k = 1; k <= data.pixelCount(); ++k) {
            const PixelPosition position = data.paintOrder(k);
            ASSERT_TRUE(
                position.x >= 0 && position.x < width && position.y >= 0 && position.y < height);
            listed.insert({ position.x, position.y });
        }
        EXPECT_EQ(static_cast<int>(listed.size()), width * height);
        EXPECT_EQ(data.paintOrder(0), (PixelPosition { 0, 0 }));

        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool ring = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                EXPECT_EQ(data.pixelColor(x, y), ring ? PaintedMark : picture.at(x, y))
                    << x << "," << y;
                EXPECT_EQ(data.pixelSaved(x, y), data.pixelColor(x, y));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CaptureInvariants,
    ::testing::Values(Size { 1, 1 }, Size { 1, 5 }, Size { 5, 1 }, Size { 3, 3 }, Size { 7, 5 },
        Size { 13, 8 },
        // Large enough for the colours to be read on a thread of their own.
        Size { 320, 240 }),
    [](const ::testing::TestParamInfo<Size>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

// Every slot is swapped with a slot drawn from the whole list (not only from the slots after
// it), using floor(r × PixelCount + 1): worked through by hand for a 2 × 2 picture.
TEST(CaptureShuffle, SwapsEachSlotWithOneDrawnFromTheWholeList)
{
    // Raster order is (0,0) (1,0) (0,1) (1,1).
    // k=1, r=0.8  -> j=4: (1,1) (1,0) (0,1) (0,0)
    // k=2, r=0.0  -> j=1: (1,0) (1,1) (0,1) (0,0)
    // k=3, r=0.3  -> j=2: (1,0) (0,1) (1,1) (0,0)
    // k=4, r=0.74 -> j=3: (1,0) (0,1) (0,0) (1,1)
    testing::ScriptedRandom random({ 0.8f, 0.0f, 0.3f, 0.74f });
    PaintingData data;
    ASSERT_FALSE(data.capture(testing::filledPicture(2, 2, 0), random).has_value());
    const std::vector<PixelPosition> expected { { 1, 0 }, { 0, 1 }, { 0, 0 }, { 1, 1 } };
    for (std::int32_t k = 1; k <= 4; ++k)
        EXPECT_EQ(data.paintOrder(k), expected[static_cast<std::size_t>(k - 1)]) << k;
}

TEST(CaptureShuffle, SameSeedSameOrderOtherSeedOtherOrder)
{
    const Picture picture = testing::randomPicture(20, 10, 1);
    const auto orderOf = [&](std::uint32_t seed) {
        SeededRandomSource random(seed);
        PaintingData data;
        EXPECT_FALSE(data.capture(picture, random).has_value());
        std::vector<std::pair<int, int>> order;
        for (std::int32_t k = 1; k <= data.pixelCount(); ++k)
            order.emplace_back(data.paintOrder(k).x, data.paintOrder(k).y);
        return order;
    };
    EXPECT_EQ(orderOf(42), orderOf(42));
    EXPECT_NE(orderOf(42), orderOf(43));
}

// Pixels read where a decoded image holds them (0xAARRGGBB, rows padded, alpha ignored) give the
// same data, colours and order as the same picture in the engine's own order.
TEST(CaptureFromView, ScreenOrderRowsWithPaddingCaptureAsTheEnginesOwnOrder)
{
    const Picture picture = testing::randomPicture(9, 7, 5);
    constexpr std::ptrdiff_t Stride = 12;
    std::vector<std::uint32_t> screen(Stride * picture.height, 0xDEADBEEFu);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Color color = picture.at(x, y);
            screen[y * Stride + x] = 0x7F000000u | std::uint32_t(redOf(color)) << 16
                | std::uint32_t(greenOf(color)) << 8 | std::uint32_t(blueOf(color));
        }
    }
    const auto traceOf = [](const PictureView& view) {
        SeededRandomSource random(3);
        PaintingData data;
        EXPECT_FALSE(data.capture(view, random).has_value());
        std::ostringstream trace;
        TraceWriter(trace).pictureCaptured(data);
        for (int y = 0; y < data.height(); ++y) {
            for (int x = 0; x < data.width(); ++x)
                trace << data.pixelSaved(x, y) << '\n';
        }
        return trace.str();
    };
    EXPECT_EQ(traceOf({ picture.width, picture.height, screen.data(), Stride, PixelOrder::Screen }),
        traceOf(picture.view()));
}

TEST(CaptureFromView, RefusesAPictureWhosePixelsDoNotMatchItsSize)
{
    SeededRandomSource random(1);
    PaintingData data;
    const auto problem = data.capture(Picture { 3, 3, std::vector<Color>(8, 0) }, random);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("do not match"), std::string::npos) << *problem;
}

TEST(CaptureLimits, RefusesPicturesTheDataCannotHoldWithoutAllocating)
{
    SeededRandomSource random(1);
    // Only the size matters: the refusal comes before any pixel is read, so these pictures
    // need no pixels of their own.
    const std::vector<Picture> tooLarge {
        Picture { PaintingData::MaxSide + 1, 1, {} },
        Picture { 1, PaintingData::MaxSide + 1, {} },
        Picture { 8000, 5001, {} }, // 40,008,000 pixels
        Picture { 32767, 32767, {} },
    };
    for (const Picture& picture : tooLarge) {
        PaintingData data;
        const auto problem = data.capture(picture, random);
        ASSERT_TRUE(problem.has_value()) << picture.width << "x" << picture.height;
        EXPECT_NE(problem->find("too large"), std::string::npos) << *problem;
        EXPECT_EQ(data.pixelCount(), 0);
        EXPECT_EQ(data.allocatedBytes(), 0U);
    }
}

TEST(CaptureLimits, AcceptsTheLongestSide)
{
    SeededRandomSource random(1);
    PaintingData data;
    EXPECT_FALSE(data.capture(testing::filledPicture(PaintingData::MaxSide, 3, 7), random));
    EXPECT_EQ(data.pixelCount(), PaintingData::MaxSide * 3);
    EXPECT_EQ(data.pixelColor(PaintingData::MaxSide - 2, 1), 7);
}

TEST(CaptureMemory, AtMostTwentyBytesAPixel)
{
    SeededRandomSource random(1);
    PaintingData data;
    ASSERT_FALSE(data.capture(testing::filledPicture(640, 480, 0), random));
    EXPECT_LE(data.allocatedBytes(), 20U * 640 * 480);
}

// A picture that fits in the memory the last one left is captured into it; what it paints must
// not depend on that memory's old contents. Memory far larger than the picture needs is given
// back.
TEST(CaptureMemory, PicturesThatFitReuseTheMemoryAndPaintAsIfFresh)
{
    struct Case {
        Size first;
        Size second;
        bool kept;
    };
    const std::vector<Case> cases {
        { { 40, 30 }, { 40, 30 }, true },
        { { 40, 30 }, { 30, 25 }, true },
        { { 40, 30 }, { 30, 40 }, true },
        { { 40, 30 }, { 12, 9 }, false },
        { { 12, 9 }, { 40, 30 }, false },
    };
    const auto paintedTrace = [](PaintingData& data) {
        std::ostringstream trace;
        TraceWriter writer(trace);
        writer.pictureCaptured(data);
        RegionPainter painter;
        painter.startPass(data, PaintModule::OwnColor, {}, 40);
        std::int64_t work = std::numeric_limits<std::int64_t>::max();
        while (painter.paint(writer, &writer, work) != PainterStop::PassEnded) { }
        return trace.str();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first.width) + "x" + std::to_string(c.first.height) + " then "
            + std::to_string(c.second.width) + "x" + std::to_string(c.second.height));
        SeededRandomSource firstRandom(1);
        PaintingData reused;
        ASSERT_FALSE(
            reused.capture(testing::randomPicture(c.first.width, c.first.height, 1), firstRandom));
        paintedTrace(reused);
        const std::size_t heldBefore = reused.allocatedBytes();

        const Picture second = testing::randomPicture(c.second.width, c.second.height, 2);
        SeededRandomSource reusedRandom(2);
        SeededRandomSource freshRandom(2);
        PaintingData fresh;
        ASSERT_FALSE(reused.capture(second, reusedRandom));
        ASSERT_FALSE(fresh.capture(second, freshRandom));
        EXPECT_EQ(paintedTrace(reused), paintedTrace(fresh));
        EXPECT_EQ(reused.allocatedBytes(), c.kept ? heldBefore : fresh.allocatedBytes());
    }
}

} // namespace
} // namespace canvasfall
