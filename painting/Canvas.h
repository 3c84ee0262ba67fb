#pragma once

#include "Color.h"

#include <cstddef>
#include <cstdint>

namespace canvasfall {

// Where the painters draw: one pixel at a time, in picture coordinates (x right, y down).
//
// A painting draws millions of pixels, so a canvas that owns memory hands it to this base class
// and every pixel is written inline, with no call and no check: the painters only draw inside the
// picture, and the canvas has the picture's size. The canvas also learns which tiles of
// TileSize × TileSize pixels changed and how many pixels were drawn, so the window presents only
// what changed. A canvas without memory of its own (a trace, a counter in a test) receives each
// pixel through pixelDrawnElsewhere instead.
class Canvas {
public:
    static constexpr int TileShift = 5;
    static constexpr int TileSize = 1 << TileShift;

    virtual ~Canvas() = default;

    // The canvas's memory as plain values. A painter that draws many pixels in one go copies
    // them into locals, draws through write(), and counts the pixels once with
    // countPixelsDrawn() at the end: the tile flags are bytes, and a store of a byte may change
    // any object as far as the compiler knows, so drawing through the canvas's own members would
    // reload every one of them (and store the count) after each pixel.
    struct Memory {
        std::uint32_t* pixels = nullptr; // none while pixels go to pixelDrawnElsewhere
        std::ptrdiff_t pixelsPerLine = 0;
        unsigned char* changedTiles = nullptr;
        std::ptrdiff_t tileColumns = 0;

        std::uint32_t* pixelAt(int x, int y) const
        {
            return pixels + static_cast<std::ptrdiff_t>(y) * pixelsPerLine + x;
        }
        // Draws pixel (x, y) and marks its tile changed; it does not count the pixel.
        void write(int x, int y, Color color) const
        {
            *pixelAt(x, y) = pixelOf(color);
            changedTiles[static_cast<std::ptrdiff_t>(y >> TileShift) * tileColumns
                + (x >> TileShift)]
                = 1;
        }
    };

    void drawPixel(int x, int y, Color color)
    {
        if (!m_memory.pixels) [[unlikely]] {
            pixelDrawnElsewhere(x, y, color);
            return;
        }
        m_memory.write(x, y, color);
        ++m_pixelsDrawn;
    }

    // Where drawPixel writes now; what a painter draws through it directly it must count.
    Memory memory() const { return m_memory; }
    void countPixelsDrawn(std::int64_t count) { m_pixelsDrawn += count; }

    // Asks for the memory of pixel (x, y) to be fetched, ahead of a drawPixel there: a painter
    // often knows which pixels it will draw a little before it draws them, and the rows of a
    // large canvas lie far from the processor's caches. A hint only; nothing for a canvas
    // without memory.
    void prefetchPixel(int x, int y) const
    {
        if (m_memory.pixels)
            __builtin_prefetch(m_memory.pixelAt(x, y), 1);
    }

    // Pixels drawn into the canvas's memory since the canvas last forgot them.
    std::int64_t pixelsDrawn() const { return m_pixelsDrawn; }

    // A colour as a 32-bit pixel of the screen's format (0xFFRRGGBB).
    static constexpr std::uint32_t pixelOf(Color color)
    {
#if defined(__GNUC__)
        // The bytes 0x??BBGGRR reversed are 0xRRGGBB??: one instruction and a shift, where the
        // compiler turned the three channels into ten. Whatever the top byte held, the shift
        // drops it, as the channels below do.
        return 0xFF000000u | __builtin_bswap32(static_cast<std::uint32_t>(color)) >> 8;
#else
        return 0xFF000000u | static_cast<std::uint32_t>(redOf(color)) << 16
            | static_cast<std::uint32_t>(greenOf(color)) << 8
            | static_cast<std::uint32_t>(blueOf(color));
#endif
    }

protected:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    Canvas& operator=(const Canvas&) = default;

    // From now on pixels go into memory: rows of pixelsPerLine 32-bit pixels, and one byte a
    // tile in changedTiles, tileColumns to a row, set to 1 when the tile is drawn on. Both stay
    // owned by the canvas, which calls this again whenever it moves them.
    void drawInto(std::uint32_t* pixels, std::ptrdiff_t pixelsPerLine, unsigned char* changedTiles,
        std::ptrdiff_t tileColumns)
    {
        m_memory = { pixels, pixelsPerLine, changedTiles, tileColumns };
    }
    // Pixels go to pixelDrawnElsewhere until memory is given again.
    void drawElsewhere()
    {
        drawInto(nullptr, 0, nullptr, 0);
    }
    void forgetPixelsDrawn()
    {
        m_pixelsDrawn = 0;
    }

    // Each pixel of a canvas that has handed over no memory.
    virtual void pixelDrawnElsewhere(int x, int y, Color color)
    {
        (void)x;
        (void)y;
        (void)color;
    }

private:
    Memory m_memory;
    std::int64_t m_pixelsDrawn = 0;
};

} // namespace canvasfall
