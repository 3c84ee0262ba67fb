/*
 * Stands in for a run's drawing surface. clear sizes a grey pixel buffer and a grid of per-tile
 * flags and hands both to drawInto, show copies a picture's pixels in and flags every tile, and
 * takeChangedTiles counts the set flags and then resets them.
 */
#pragma once

#include "FakeRunPicture.h"
#include "screensaver/RunCanvas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace canvasfall {

// A canvas in plain memory that counts the tiles drawn on since they were last taken.
class FakeRunCanvas final : public RunCanvas {
public:
    static constexpr std::uint32_t Background = 0xFF808080u;

    PixelSize pixelSize() const override { return m_size; }
    void clear(PixelSize size) override
    {
        m_size = size;
        m_pixels.assign(static_cast<std::size_t>(size.pixels()), Background);
        // Ceiling division, so a partial tile at the right or bottom edge still gets a flag: a
        // width of TileSize + 1 gives two columns.
        m_columns = (size.width + TileSize - 1) / TileSize;
        m_tiles.assign(
            static_cast<std::size_t>(m_columns) * ((size.height + TileSize - 1) / TileSize), 0);
        drawInto(m_pixels.data(), size.width, m_tiles.data(), m_columns);
        forgetPixelsDrawn();
    }
    void show(const RunPicture& picture) override
    {
        const PictureView view = picture.view();
        // A broken picture's view has no pixels. The buffer then keeps what it held, yet every
        // tile is still flagged.
        if (view.pixels)
            m_pixels.assign(view.pixels, view.pixels + m_pixels.size());
        std::fill(m_tiles.begin(), m_tiles.end(), 1);
    }
    void forgetChanges() override { takeChangedTiles(); }

    // How many tiles changed since the last call.
    int takeChangedTiles()
    {
        const auto changed = std::count(m_tiles.begin(), m_tiles.end(), 1);
        std::fill(m_tiles.begin(), m_tiles.end(), 0);
        forgetPixelsDrawn();
        return static_cast<int>(changed);
    }
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

private:
    PixelSize m_size;
    std::vector<std::uint32_t> m_pixels;
    std::vector<unsigned char> m_tiles;
    int m_columns = 0;
};

} // namespace canvasfall
