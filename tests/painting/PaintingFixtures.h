#pragma once

#include "painting/Picture.h"
#include "painting/RandomSource.h"

#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

namespace canvasfall::testing {

// Plays back the given numbers, over and over.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> values)
        : m_values(std::move(values))
    {
    }
    float nextUniform() override { return m_values[m_next++ % m_values.size()]; }

private:
    std::vector<float> m_values;
    std::size_t m_next = 0;
};

// Makes the shuffle swap every slot with itself, so `PaintOrder` stays in raster order and a test
// knows which seed comes first.
class RasterOrderRandom : public RandomSource {
public:
    explicit RasterOrderRandom(std::int32_t pixelCount)
        : m_pixelCount(pixelCount)
    {
    }
    float nextUniform() override
    {
        ++m_slot;
        return static_cast<float>((m_slot - 0.5) / m_pixelCount);
    }

private:
    std::int32_t m_pixelCount;
    std::int32_t m_slot = 0;
};

// A picture of gray pixels, row by row: a value v becomes the colour (v, v, v), whose
// brightness is 3 × v.
inline Picture grayPicture(std::initializer_list<std::initializer_list<int>> rows)
{
    Picture picture;
    picture.height = static_cast<int>(rows.size());
    for (const auto& row : rows) {
        picture.width = static_cast<int>(row.size());
        for (int value : row)
            picture.pixels.push_back(composeColor(value, value, value));
    }
    return picture;
}

inline Picture filledPicture(int width, int height, Color color)
{
    return Picture { width, height,
        std::vector<Color>(static_cast<std::size_t>(width) * height, color) };
}

// A random picture whose colours come from a small palette of brightnesses around a few
// levels, so that regions of every size appear at the usual filter levels.
inline Picture randomPicture(int width, int height, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> nudge(-6, 6);
    std::uniform_int_distribution<int> roll(0, 9);
    Picture picture { width, height, {} };
    Color previous = composeColor(channel(generator), channel(generator), channel(generator));
    for (int i = 0; i < width * height; ++i) {
        // Mostly continue the previous pixel with a small change, sometimes jump: patches and
        // edges like a photograph's, at a size a test can read.
        if (roll(generator) == 0) {
            previous = composeColor(channel(generator), channel(generator), channel(generator));
        } else {
            const auto clampChannel
                = [](int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); };
            previous = composeColor(clampChannel(redOf(previous) + nudge(generator)),
                clampChannel(greenOf(previous) + nudge(generator)),
                clampChannel(blueOf(previous) + nudge(generator)));
        }
        picture.pixels.push_back(previous);
    }
    return picture;
}

} // namespace canvasfall::testing
