#include "painting/PaintingData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <utility>

namespace canvasfall {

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

std::optional<std::string> PaintingData::capture(const Picture& picture, RandomSource& random)
{
    auto problem = sizeProblem(picture.width, picture.height);
    if (!problem
        && picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
        problem = "The picture's pixels do not match its size.";
    if (problem) {
        clear();
        return problem;
    }
    // Free the previous picture's data before asking for the new one, so two large pictures
    // never have to fit at the same time.
    clear();

    const int width = picture.width;
    const int height = picture.height;
    const std::int32_t pixelCount = width * height;
    const auto cells = static_cast<std::size_t>(pixelCount);
    // Only inner pixels ever join a wave, and each joins once, so a region never needs more.
    const std::size_t innerPixels
        = width > 2 && height > 2 ? static_cast<std::size_t>(width - 2) * (height - 2) : 0;
    try {
        m_pixelColor = std::make_unique_for_overwrite<Color[]>(cells);
        m_pixelSaved = std::make_unique_for_overwrite<Color[]>(cells);
        m_paintOrder = std::make_unique_for_overwrite<PackedPosition[]>(cells + 1);
        m_wave = std::make_unique_for_overwrite<PackedPosition[]>(innerPixels);
    } catch (const std::bad_alloc&) {
        clear();
        return "There is not enough memory to paint a picture of " + std::to_string(width) + " x "
            + std::to_string(height) + " pixels.";
    }
    m_width = width;
    m_height = height;
    m_pixelCount = pixelCount;
    m_waveCapacity = innerPixels;

    // Raster order: row 0 first, so entry k is the k-th pixel read. Only the 24 colour bits are
    // kept, so no colour can ever be mistaken for `PaintedMark`.
    m_paintOrder[0] = packPosition(0, 0);
    std::size_t k = 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, ++k) {
            m_pixelColor[k - 1] = picture.pixels[k - 1] & 0xFFFFFF;
            m_paintOrder[k] = packPosition(x, y);
        }
    }

    shuffle(random);

    // The ring counts as painted, so the painter never expands an edge pixel and every
    // neighbour it looks at lies inside the grid, without a bounds check.
    if (pixelCount > 0) {
        for (int x = 0; x < width; ++x) {
            m_pixelColor[cellOf(x, 0)] = PaintedMark;
            m_pixelColor[cellOf(x, height - 1)] = PaintedMark;
        }
        for (int y = 0; y < height; ++y) {
            m_pixelColor[cellOf(0, y)] = PaintedMark;
            m_pixelColor[cellOf(width - 1, y)] = PaintedMark;
        }
    }

    std::copy(m_pixelColor.get(), m_pixelColor.get() + cells, m_pixelSaved.get());
    return std::nullopt;
}

void PaintingData::shuffle(RandomSource& random)
{
    // Every slot is swapped with one drawn from the whole list, not only from the slots after
    // it: exactly pixelCount draws, and the order the painting shows depends on that.
    //
    // The draws do not depend on the list, so they are made a little ahead of the swaps and the
    // slots they name are fetched into the cache while earlier swaps run: on a large picture
    // almost every drawn slot is a cache miss, and waiting for them one by one would cost most
    // of the capture's time.
    constexpr std::int32_t Lookahead = 16;
    const std::int32_t count = m_pixelCount;
    const double scale = count;
    std::array<std::int32_t, Lookahead> drawn {};
    const auto draw = [&] {
        const double value = std::floor(static_cast<double>(random.nextUniform()) * scale + 1.0);
        // A source that broke its promise of [0, 1) must still not reach outside the list.
        return static_cast<std::int32_t>(std::clamp(value, 1.0, scale));
    };
    PackedPosition* const order = m_paintOrder.get();
    for (std::int32_t slot = 1; slot <= std::min(count, Lookahead); ++slot) {
        drawn[static_cast<std::size_t>(slot % Lookahead)] = draw();
        __builtin_prefetch(order + drawn[static_cast<std::size_t>(slot % Lookahead)], 1);
    }
    for (std::int32_t slot = 1; slot <= count; ++slot) {
        auto& pending = drawn[static_cast<std::size_t>(slot % Lookahead)];
        std::swap(order[slot], order[pending]);
        if (slot + Lookahead <= count) {
            pending = draw();
            __builtin_prefetch(order + pending, 1);
        }
    }
}

void PaintingData::restorePixels()
{
    std::copy(m_pixelSaved.get(), m_pixelSaved.get() + m_pixelCount, m_pixelColor.get());
}

std::size_t PaintingData::allocatedBytes() const
{
    const auto cells = static_cast<std::size_t>(m_pixelCount);
    return 2 * cells * sizeof(Color) + (m_pixelColor ? cells + 1 : 0) * sizeof(PackedPosition)
        + m_waveCapacity * sizeof(PackedPosition);
}

void PaintingData::clear()
{
    m_width = 0;
    m_height = 0;
    m_pixelCount = 0;
    m_waveCapacity = 0;
    m_pixelColor.reset();
    m_pixelSaved.reset();
    m_paintOrder.reset();
    m_wave.reset();
}

} // namespace canvasfall
