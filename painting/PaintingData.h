#pragma once

#include "painting/Color.h"
#include "painting/LargeArray.h"
#include "painting/Picture.h"
#include "painting/RandomSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace canvasfall {

// A pixel position packed into 32 bits: x in the low 16 bits, y in the high 16 bits. Both fit,
// since no side may exceed 32767; a neighbour is reached by adding dx + dy * 65536.
using PackedPosition = std::uint32_t;

constexpr PackedPosition packPosition(int x, int y)
{
    return static_cast<PackedPosition>(x) | (static_cast<PackedPosition>(y) << 16);
}
constexpr int xOf(PackedPosition position)
{
    return static_cast<int>(position & 0xFFFF);
}
constexpr int yOf(PackedPosition position)
{
    return static_cast<int>(position >> 16);
}

struct PixelPosition {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(const PixelPosition&, const PixelPosition&) = default;
};

class RegionPainter;

// The painters' working data for one captured picture: `PixelColor` with its outer ring at
// `PaintedMark`, the untouched copy `PixelSaved`, the shuffled `PaintOrder` and the wave list.
// All of it is allocated by the capture, so painting never allocates, and kept for the next
// capture when that picture fits in it.
//
// Layout: `PixelColor` is held as three grids of W × H cells in raster order (the unused extra
// column and row are left out): the captured colours, which painting never changes; each
// cell's brightness, which painting replaces with PaintedBrightness; and one bit a cell that
// painting sets. The painters test a neighbour by its brightness alone, two bytes instead of
// four and no colour to split, and a seed by its bit: the seeds are read all over the picture,
// and a grid of bits is small enough to stay in the processor's caches even at 8K. As the
// colours stay as captured, they are `PixelSaved` as well, and a restore only recomputes the
// brightness and clears the bits. `PaintOrder` holds cells and the wave list packed positions:
// about 14 bytes a pixel in all. `WaveNext` and `WaveCurrent` share one list: a wave is expanded in
// place and the next wave is appended behind it, which visits the pixels in exactly the same order
// as copying the wave first and refilling `WaveNext` from its start.
class PaintingData {
public:
    // The largest side a packed position can hold.
    static constexpr int MaxSide = 32767;
    // The largest picture the painter takes: 40 megapixels (a 7300 × 5475 photograph), about
    // 570 MB of painting data. Larger pictures are refused rather than risking the memory.
    static constexpr std::int64_t MaxPixels = 40'000'000;

    // The brightness of a cell that is painted, or never to be painted. It lies so far above
    // every real brightness (0..765) that no filter level accepts it, so the painters' one
    // test of a neighbour's brightness also tells whether it is painted; and it is positive as
    // a signed 16-bit number, so a vector test that compares signed numbers sees it so too.
    static constexpr std::uint16_t PaintedBrightness = 0x7FFF;

    // `PaintOrder` is followed by this many entries of (0, 0), a ring cell and so always
    // painted, so that the painter can look that far ahead of any entry without a bounds check.
    static constexpr std::int32_t PaintOrderPadding = 64;

    // The wave list has this many entries more than the inner pixels: the painter writes all
    // eight neighbours a parent may add behind the list's end, and keeps those that joined. The
    // list may be full already (a region of every inner pixel still has parents to expand), so
    // all eight must fit behind it.
    static constexpr std::size_t WavePadding = 8;

    // Why a picture of width × height pixels cannot be painted, or nothing when it can: a side
    // above MaxSide, more than MaxPixels pixels, or a negative size.
    static std::optional<std::string> sizeProblem(int width, int height);

    // Captures picture: reads every colour, lists every position in raster order and shuffles
    // the list with random, marks the outer ring painted and keeps the copy. Returns a message
    // when the picture cannot be held; the data is then left empty.
    std::optional<std::string> capture(const PictureView& picture, RandomSource& random);
    std::optional<std::string> capture(const Picture& picture, RandomSource& random)
    {
        return capture(picture.view(), random);
    }

    // Gives every cell its captured value again, with the ring painted, so that the next pass
    // grows the same regions in the same order.
    void restorePixels();

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::int32_t pixelCount() const { return m_pixelCount; }

    // `PixelColor`: the captured colour, or `PaintedMark` once the cell is painted.
    Color pixelColor(int x, int y) const
    {
        const std::size_t cell = cellOf(x, y);
        return isPainted(cell) ? PaintedMark : m_color[cell];
    }
    // `PixelSaved`: the colour as captured, `PaintedMark` on the outer ring.
    Color pixelSaved(int x, int y) const
    {
        const bool ring = x == 0 || y == 0 || x == m_width - 1 || y == m_height - 1;
        return ring ? PaintedMark : m_color[cellOf(x, y)];
    }

    // Entry k of `PaintOrder`, 1..pixelCount(); entry 0 is (0, 0) and never used.
    PixelPosition paintOrder(std::int32_t k) const
    {
        const std::uint32_t cell = m_paintOrder[static_cast<std::size_t>(k)];
        return { static_cast<int>(cell % static_cast<std::uint32_t>(m_width)),
            static_cast<int>(cell / static_cast<std::uint32_t>(m_width)) };
    }

    // What the data occupies, for the benchmark's memory figure: what is held, which after a
    // smaller picture is more than that picture needs.
    std::size_t allocatedBytes() const;

private:
    friend class RegionPainter;

    std::size_t cellOf(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width)
            + static_cast<std::size_t>(x);
    }
    // Makes room for cells pixels of which innerPixels are inner ones, keeping the memory held
    // when it fits; false when it cannot be had, with everything freed.
    bool reserve(std::size_t cells, std::size_t innerPixels);
    void shuffle(RandomSource& random);
    void clear();

    // The painted bit of a cell is bit cell % 64 of word cell / 64. The painter works on the
    // grids through pointers of its own, so these take them.
    static constexpr std::size_t paintedWordsOf(std::size_t cells) { return cells / 64 + 1; }
    static bool isPaintedIn(const std::uint64_t* paintedBits, std::size_t cell)
    {
        return (paintedBits[cell / 64] >> (cell % 64)) & 1;
    }
    // The painter marks a joining pixel's brightness at once, as the tests of the next
    // neighbours need, and its bit only when it draws the pixel: the bits are read by the seed
    // loop alone, which never runs in the middle of a wave.
    static void markPaintedBitIn(std::uint64_t* paintedBits, std::size_t cell)
    {
        paintedBits[cell / 64] |= std::uint64_t { 1 } << (cell % 64);
    }
    static void markPaintedIn(
        std::uint16_t* brightness, std::uint64_t* paintedBits, std::size_t cell)
    {
        brightness[cell] = PaintedBrightness;
        markPaintedBitIn(paintedBits, cell);
    }
    bool isPainted(std::size_t cell) const { return isPaintedIn(m_paintedBits.get(), cell); }
    void markPainted(std::size_t cell)
    {
        markPaintedIn(m_brightness.get(), m_paintedBits.get(), cell);
    }

    int m_width = 0;
    int m_height = 0;
    std::int32_t m_pixelCount = 0;
    // Left uninitialised by the allocation: the capture writes every cell it will read, so the
    // memory is touched once instead of being zeroed first.
    LargeArray<Color> m_color;
    LargeArray<std::uint16_t> m_brightness;
    LargeArray<std::uint64_t> m_paintedBits;
    // `PaintOrder` as cells of the grids: the painter tests a seed by its cell, and needs its
    // position only when it starts a region.
    LargeArray<std::uint32_t> m_paintOrder;
    LargeArray<PackedPosition> m_wave;
    std::size_t m_cellCapacity = 0;
    std::size_t m_waveCapacity = 0;
};

} // namespace canvasfall
