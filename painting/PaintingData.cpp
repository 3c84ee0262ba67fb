#include "painting/PaintingData.h"

#include <algorithm>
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
    const std::size_t innerPixels
        = width > 2 && height > 2 ? static_cast<std::size_t>(width - 2) * (height - 2) : 0;
    try {
        m_pixelColor.resize(static_cast<std::size_t>(pixelCount));
        m_pixelSaved.resize(static_cast<std::size_t>(pixelCount));
        m_paintOrder.resize(static_cast<std::size_t>(pixelCount) + 1);
        // Only inner pixels ever join a wave, and each joins once, so a region never needs more.
        m_wave.resize(innerPixels);
    } catch (const std::bad_alloc&) {
        clear();
        return "There is not enough memory to paint a picture of " + std::to_string(width) + " x "
            + std::to_string(height) + " pixels.";
    }
    m_width = width;
    m_height = height;
    m_pixelCount = pixelCount;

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

    // Every slot is swapped with one drawn from the whole list, not only from the slots after
    // it: exactly pixelCount draws, and the order the painting shows depends on that.
    const double count = pixelCount;
    for (std::int32_t slot = 1; slot <= pixelCount; ++slot) {
        const double drawn = std::floor(static_cast<double>(random.nextUniform()) * count + 1.0);
        // A source that broke its promise of [0, 1) must still not reach outside the list.
        const auto other = static_cast<std::int32_t>(std::clamp(drawn, 1.0, count));
        std::swap(m_paintOrder[static_cast<std::size_t>(slot)],
            m_paintOrder[static_cast<std::size_t>(other)]);
    }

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

    std::copy(m_pixelColor.begin(), m_pixelColor.end(), m_pixelSaved.begin());
    return std::nullopt;
}

void PaintingData::restorePixels()
{
    std::copy(m_pixelSaved.begin(), m_pixelSaved.end(), m_pixelColor.begin());
}

std::size_t PaintingData::allocatedBytes() const
{
    return m_pixelColor.capacity() * sizeof(Color) + m_pixelSaved.capacity() * sizeof(Color)
        + m_paintOrder.capacity() * sizeof(PackedPosition)
        + m_wave.capacity() * sizeof(PackedPosition);
}

void PaintingData::clear()
{
    m_width = 0;
    m_height = 0;
    m_pixelCount = 0;
    // Swapping with empty vectors really returns the memory; clear() would keep it.
    std::vector<Color>().swap(m_pixelColor);
    std::vector<Color>().swap(m_pixelSaved);
    std::vector<PackedPosition>().swap(m_paintOrder);
    std::vector<PackedPosition>().swap(m_wave);
}

} // namespace canvasfall
