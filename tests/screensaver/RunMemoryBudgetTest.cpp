#include "screensaver/RunMemoryBudget.h"

#include "screensaver/PictureFit.h"

#include <gtest/gtest.h>

namespace canvasfall {
namespace {

TEST(RunMemoryBudget, TheRunStaysWithinItsCeilingWhateverTheNumberOfWindows)
{
    for (int windows = 1; windows <= 9; ++windows) {
        const RunMemoryBudget budget(windows);
        // Every window at its worst moment, capturing a picture of the most it paints.
        EXPECT_LE(PictureFit::RunMemoryBesidesPictures
                + windows * PictureFit::RunBytesPerPixel * budget.maxPixels(),
            PictureFit::RunMemoryCeiling)
            << windows;
        // Every window reading its next picture with the most it may spend, beside the largest
        // picture on its screen or none.
        for (const std::int64_t onScreen : { std::int64_t { 0 }, budget.maxPixels() / 3,
                 budget.maxPixels(), 10 * budget.maxPixels() }) {
            const PictureBudget next = budget.forNextPicture(onScreen);
            EXPECT_EQ(next.maxPixels, budget.maxPixels());
            EXPECT_GE(next.bytes, 0);
            const std::int64_t held
                = RunMemoryBudget::HeldBytesPerPixel * std::min(onScreen, budget.maxPixels());
            EXPECT_LE(PictureFit::RunMemoryBesidesPictures + windows * (held + next.bytes),
                PictureFit::RunMemoryCeiling)
                << windows << " windows, " << onScreen;
        }
    }
    EXPECT_EQ(RunMemoryBudget(1).maxPixels(), PictureFit::MaxPixels);
    EXPECT_EQ(RunMemoryBudget(0).paintingWindows(), 1);
    // Three monitors paint pictures of a third of the pixels each.
    EXPECT_LE(RunMemoryBudget(3).maxPixels(), PictureFit::MaxPixels / 3);
}

TEST(RunMemoryBudget, APictureIsAllowedWhatItsWindowHasLeft)
{
    const PictureBudget budget { 1000, 100'000 };
    const struct {
        std::int64_t decodeBytes;
        std::int64_t shownPixels;
        bool allowed;
    } cases[] = {
        { 92'000, 1000, true }, // the decoding and the shown picture's 8 bytes a pixel, exactly
        { 92'001, 1000, false },
        { 0, 1001, false }, // more pixels than the window paints
        { 100'000, 0, true },
        { -1, 0, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(budget.allows(c.decodeBytes, c.shownPixels), c.allowed)
            << c.decodeBytes << ", " << c.shownPixels;

    // The default is a lone window with nothing on its screen yet.
    const PictureBudget lone = PictureBudget {}.resolved();
    EXPECT_EQ(lone.maxPixels, PictureFit::MaxPixels);
    EXPECT_EQ(lone.bytes, RunMemoryBudget(1).forNextPicture(0).bytes);
}

TEST(RunMemoryBudget, PlacesAPictureWithinTheWindowsShare)
{
    const RunMemoryBudget three(3);
    const PicturePlacement placed = PictureFit::place(
        { 10000, 10000 }, { 1920, 1080 }, FitMode::NaturalSize, three.maxPixels());
    EXPECT_LE(placed.scaled.pixels(), three.maxPixels());
    EXPECT_EQ(placed.shrink, PicturePlacement::Shrink::ToPaintingLimit);
    EXPECT_NE(PictureFit::shrinkNote(placed, three.maxPixels())
                  .find(std::to_string(three.maxPixels()) + " in all"),
        std::string::npos);
}

} // namespace
} // namespace canvasfall
