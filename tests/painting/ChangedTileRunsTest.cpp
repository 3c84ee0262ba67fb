/*
 * Tests takeChangedTileRuns, which hands each horizontal run of flagged tiles to a callback as a
 * pixel rectangle cut at the canvas edge, and clears the flags it hands on.
 */
#include "painting/ChangedTileRuns.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace canvasfall;

namespace {

constexpr int T = Canvas::TileSize;

using TileRun = std::tuple<int, int, int, int>; // x, y, width, height

std::vector<TileRun> takeRuns(
    std::vector<unsigned char>& tiles, int columns, int rows, int width, int height)
{
    std::vector<TileRun> runs;
    takeChangedTileRuns(tiles.data(), columns, rows, width, height,
        [&](int x, int y, int w, int h) { runs.emplace_back(x, y, w, h); });
    return runs;
}

TEST(ChangedTileRuns, JoinsNeighboursInARowCutsAtTheEdgesAndClearsWhatItHandsOn)
{
    // Three columns by two rows of tiles over a canvas whose last column and row are partial.
    const int width = 2 * T + 5;
    const int height = T + 3;
    std::vector<unsigned char> tiles {
        1, 1, 0, //
        0, 1, 1, //
    };
    // Row 0 joins tiles 0 and 1 into one 2T by T run; row 1 joins tiles 1 and 2, the last only 5
    // pixels wide, in a row only 3 pixels high.
    EXPECT_EQ(takeRuns(tiles, 3, 2, width, height),
        (std::vector<TileRun> { { 0, 0, 2 * T, T }, { T, T, T + 5, 3 } }));
    EXPECT_EQ(tiles, std::vector<unsigned char>(6, 0));
    // The first call cleared every flag, so a second call finds nothing.
    EXPECT_TRUE(takeRuns(tiles, 3, 2, width, height).empty());
}

TEST(ChangedTileRuns, GapsSplitARowIntoRuns)
{
    std::vector<unsigned char> tiles { 1, 0, 1, 0, 1 };
    EXPECT_EQ(takeRuns(tiles, 5, 1, 5 * T, T),
        (std::vector<TileRun> { { 0, 0, T, T }, { 2 * T, 0, T, T }, { 4 * T, 0, T, T } }));
}

} // namespace
