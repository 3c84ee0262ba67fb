#include "painting/PaintingData.h"

#include "painting/Alongside.h"
#include "painting/ColorRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <span>
#include <utility>

namespace canvasfall {

namespace {

// Memory held for a picture is kept for the next one unless it is more than this many times
// what the next one needs.
constexpr std::size_t LargestCapacityPerNeed = 4;

// Below this many pixels the colours are read on the capturing thread: starting a thread costs
// more than the reading.
constexpr std::size_t ParallelCaptureCells = 1 << 16;

} // namespace

std::optional<std::string> PaintingData::sizeProblem(int width, int height)
{
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width < 0 || height < 0)
        return "The picture has an invalid size of " + size + " pixels.";
    const std::int64_t pixels = std::int64_t { width } * height;
    if (width > MaxSide || height > MaxSide || pixels > MaxPixels) {
        return "The picture is too large to paint: " + size + " pixels (at most "
            + std::to_string(MaxSide) + " on a side and " + std::to_string(MaxPixels) + " in all).";
    }
    return std::nullopt;
}

std::optional<std::string> PaintingData::capture(const PictureView& picture, RandomSource& random)
{
    auto problem = sizeProblem(picture.width, picture.height);
    if (!problem && picture.pixels == nullptr && picture.width > 0 && picture.height > 0)
        problem = "The picture's pixels do not match its size.";
    if (problem) {
        clear();
        return problem;
    }
    const int width = picture.width;
    const int height = picture.height;
    const std::int32_t pixelCount = width * height;
    const auto cells = static_cast<std::size_t>(pixelCount);
    // Only inner pixels ever join a wave, and each joins once, so a region never needs more.
    const std::size_t innerPixels
        = width > 2 && height > 2 ? static_cast<std::size_t>(width - 2) * (height - 2) : 0;
    if (!reserve(cells, innerPixels)) {
        clear();
        return "There is not enough memory to paint a picture of " + std::to_string(width) + " x "
            + std::to_string(height) + " pixels.";
    }
    m_width = width;
    m_height = height;
    m_pixelCount = pixelCount;

    // The colours (with their brightness) and the shuffled order need nothing from each other:
    // on a large picture each takes tens of milliseconds, mostly waiting for memory, so the
    // colours are read on a second thread while this one shuffles.
    const auto readColors = [&] {
        // Only the 24 colour bits are kept, so no colour can ever be mistaken for `PaintedMark`.
        const auto readRows = [&](auto colorOf) {
            Color* color = m_color.get();
            for (int y = 0; y < height; ++y) {
                const std::uint32_t* row = picture.row(y);
                for (int x = 0; x < width; ++x)
                    *color++ = colorOf(row[x]);
            }
        };
        if (picture.order == PixelOrder::Color) {
            readRows([](std::uint32_t pixel) { return static_cast<Color>(pixel & 0xFFFFFF); });
        } else {
            // 0x..RRGGBB to 0x00BBGGRR: red and blue change places, green stays.
            readRows([](std::uint32_t pixel) {
                return static_cast<Color>(
                    ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
            });
        }
        restorePixels();
    };
    const auto shuffleOrder = [&] {
        // Raster order: row 0 first, so entry k is the k-th pixel read, cell k - 1.
        m_paintOrder[0] = 0;
        for (std::size_t k = 1; k <= cells; ++k)
            m_paintOrder[k] = static_cast<std::uint32_t>(k - 1);
        shuffle(random);
        std::fill_n(m_paintOrder.get() + cells + 1, PaintOrderPadding, 0);
    };
    if (cells >= ParallelCaptureCells) {
        runAlongside(readColors, shuffleOrder);
    } else {
        shuffleOrder();
        readColors();
    }
    return std::nullopt;
}

void PaintingData::shuffle(RandomSource& random)
{
    // Every slot is swapped with one drawn from the whole list, not only from the slots after
    // it: exactly pixelCount draws, and the order the painting shows depends on that.
    //
    // The numbers are drawn in batches, so the source makes them in a loop of its own instead of
    // one call a pixel, and a little ahead of the swaps: the slots they name are fetched into
    // the cache while earlier swaps run. On a large picture almost every drawn slot is a cache
    // miss, and waiting for them one by one would cost most of the capture's time.
    constexpr std::int32_t Batch = 1024;
    constexpr std::int32_t Lookahead = 16;
    // A ring of the partners drawn for the slots from the one being swapped to the last drawn.
    constexpr std::int32_t RingSize = 2048;
    static_assert(RingSize >= Batch + Lookahead && (RingSize & (RingSize - 1)) == 0);

    const std::int32_t count = m_pixelCount;
    const double scale = count;
    std::uint32_t* const order = m_paintOrder.get();
    std::array<float, Batch> uniforms;
    std::array<std::int32_t, RingSize> drawn;
    const auto ringOf
        = [](std::int32_t slot) { return static_cast<std::size_t>(slot) & (RingSize - 1); };
    std::int32_t drawnUpTo = 0;
    const auto drawBatch = [&] {
        const auto size = static_cast<std::size_t>(std::min(Batch, count - drawnUpTo));
        random.fillUniform(std::span(uniforms.data(), size));
        for (std::size_t i = 0; i < size; ++i) {
            const double value = std::floor(static_cast<double>(uniforms[i]) * scale + 1.0);
            // A source that broke its promise of [0, 1) must still not reach outside the list.
            drawn[ringOf(++drawnUpTo)] = static_cast<std::int32_t>(std::clamp(value, 1.0, scale));
        }
    };

    for (std::int32_t slot = 1; slot <= count; ++slot) {
        if (slot + Lookahead > drawnUpTo && drawnUpTo < count)
            drawBatch();
        if (slot + Lookahead <= count)
            __builtin_prefetch(order + drawn[ringOf(slot + Lookahead)], 1);
        std::swap(order[slot], order[drawn[ringOf(slot)]]);
    }
}

bool PaintingData::reserve(std::size_t cells, std::size_t innerPixels)
{
    // A picture that fits in what the last one left is painted in the same memory: no freeing,
    // no new pages to fault in. Only when it needs far less is the memory given back, so that
    // one huge picture does not hold its memory for the rest of the run.
    const auto fits = [](std::size_t needed, std::size_t capacity) {
        return needed <= capacity && capacity <= needed * LargestCapacityPerNeed;
    };
    if (!fits(cells, m_cellCapacity) || !fits(innerPixels, m_waveCapacity)) {
        // Free the previous picture's data before asking for the new one, so two large pictures
        // never have to fit at the same time.
        clear();
        try {
            m_color = LargeArray<Color>(cells);
            m_brightness = LargeArray<std::uint16_t>(cells);
            m_paintedBits = LargeArray<std::uint64_t>(paintedWordsOf(cells));
            m_paintOrder = LargeArray<std::uint32_t>(cells + 1 + PaintOrderPadding);
            m_wave = LargeArray<PackedPosition>(innerPixels + WavePadding);
        } catch (const std::bad_alloc&) {
            clear();
            return false;
        }
        m_cellCapacity = cells;
        m_waveCapacity = innerPixels;
    }
    return true;
}

void PaintingData::restorePixels()
{
    const Color* const colors = m_color.get();
    std::uint16_t* const brightness = m_brightness.get();
    const auto brightnessOf
        = [](Color color) { return static_cast<std::uint16_t>(splitRGB(color).sum()); };
    // In blocks of a fixed length, which the compiler turns into vector code at -O2 as well:
    // every pass begins with this.
    constexpr std::int32_t Block = 16;
    std::int32_t cell = 0;
    for (; cell + Block <= m_pixelCount; cell += Block) {
        for (std::int32_t i = 0; i < Block; ++i)
            brightness[cell + i] = brightnessOf(colors[cell + i]);
    }
    for (; cell < m_pixelCount; ++cell)
        brightness[cell] = brightnessOf(colors[cell]);
    std::fill_n(m_paintedBits.get(), paintedWordsOf(static_cast<std::size_t>(m_pixelCount)), 0);

    // The ring counts as painted, so the painter never expands an edge pixel and every
    // neighbour it looks at lies inside the grid, without a bounds check.
    if (m_pixelCount > 0) {
        for (int x = 0; x < m_width; ++x) {
            markPainted(cellOf(x, 0));
            markPainted(cellOf(x, m_height - 1));
        }
        for (int y = 0; y < m_height; ++y) {
            markPainted(cellOf(0, y));
            markPainted(cellOf(m_width - 1, y));
        }
    }
}

std::size_t PaintingData::allocatedBytes() const
{
    if (!m_color)
        return 0;
    const std::size_t cells = m_cellCapacity;
    return cells * sizeof(Color) + cells * sizeof(std::uint16_t)
        + paintedWordsOf(cells) * sizeof(std::uint64_t)
        + (cells + 1 + PaintOrderPadding) * sizeof(std::uint32_t)
        + (m_waveCapacity + WavePadding) * sizeof(PackedPosition);
}

void PaintingData::clear()
{
    m_width = 0;
    m_height = 0;
    m_pixelCount = 0;
    m_cellCapacity = 0;
    m_waveCapacity = 0;
    m_color.reset();
    m_brightness.reset();
    m_paintedBits.reset();
    m_paintOrder.reset();
    m_wave.reset();
}

} // namespace canvasfall
