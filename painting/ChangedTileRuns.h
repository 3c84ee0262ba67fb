#pragma once

#include "Canvas.h"

#include <cstddef>

namespace canvasfall {

// Hands each run of changed tiles in a row of tiles to each(x, y, width, height), in canvas pixels
// cut at the canvas's right and bottom edges, and clears the tiles it hands on. A run is one
// rectangle for the window to present: the seeds of a painting lie all over the picture, so runs
// of tiles cost far less to copy to the screen than one rectangle around a frame's pixels.
// tiles holds columns x rows flags, row by row, as Canvas::drawInto marks them.
template <typename Each>
void takeChangedTileRuns(
    unsigned char* tiles, int columns, int rows, int width, int height, Each&& each)
{
    constexpr int TileSize = Canvas::TileSize;
    for (int row = 0; row < rows; ++row) {
        unsigned char* rowTiles = tiles + static_cast<std::size_t>(row) * columns;
        int column = 0;
        while (column < columns) {
            if (!rowTiles[column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && rowTiles[column])
                rowTiles[column++] = 0;
            const int x = first * TileSize;
            const int y = row * TileSize;
            const int right = column * TileSize < width ? column * TileSize : width;
            const int bottom = y + TileSize < height ? y + TileSize : height;
            each(x, y, right - x, bottom - y);
        }
    }
}

} // namespace canvasfall
