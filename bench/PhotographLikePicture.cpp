#include "PhotographLikePicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace canvasfall {

namespace {

// Smoothly interpolated random values on a lattice with the given spacing in pixels.
class ValueNoise {
public:
    ValueNoise(int width, int height, int spacing, std::mt19937& generator)
        : m_spacing(spacing)
        , m_columns(width / spacing + 2)
        , m_rows(height / spacing + 2)
        , m_values(static_cast<std::size_t>(m_columns) * m_rows)
    {
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        for (float& v : m_values)
            v = value(generator);
    }

    float at(int x, int y) const
    {
        const int cellX = x / m_spacing;
        const int cellY = y / m_spacing;
        const float fx = smooth(static_cast<float>(x % m_spacing) / m_spacing);
        const float fy = smooth(static_cast<float>(y % m_spacing) / m_spacing);
        const float top = lerp(lattice(cellX, cellY), lattice(cellX + 1, cellY), fx);
        const float bottom = lerp(lattice(cellX, cellY + 1), lattice(cellX + 1, cellY + 1), fx);
        return lerp(top, bottom, fy);
    }

private:
    static float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
    static float lerp(float a, float b, float t) { return a + (b - a) * t; }
    float lattice(int column, int row) const
    {
        return m_values[static_cast<std::size_t>(row) * m_columns + column];
    }

    int m_spacing;
    int m_columns;
    int m_rows;
    std::vector<float> m_values;
};

struct Disc {
    float x, y, radius;
    std::array<float, 3> colour;
};

} // namespace

Picture photographLikePicture(int width, int height, PhotographDetail detail, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    // Scales relative to a 1024-pixel-wide picture, so larger pictures look like the same scene
    // photographed with more pixels.
    const float scale = static_cast<float>(width) / 1024.0f;
    const auto spacing
        = [scale](int pixels) { return std::max(2, static_cast<int>(pixels * scale)); };
    const ValueNoise light(width, height, spacing(300), generator);
    const ValueNoise shapes(width, height, spacing(80), generator);
    const ValueNoise texture(width, height, spacing(12), generator);
    const ValueNoise grain(width, height, spacing(3), generator);

    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Disc> discs(static_cast<std::size_t>(detail.objects));
    for (Disc& disc : discs) {
        disc = { unit(generator) * width, unit(generator) * height,
            (detail.smallestObject
                + (detail.largestObject - detail.smallestObject) * unit(generator))
                * width,
            { 255 * unit(generator), 255 * unit(generator), 255 * unit(generator) } };
    }
    std::normal_distribution<float> sensor(0.0f, 1.5f);

    Picture picture { width, height, {} };
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    std::vector<const Disc*> discsOfRow;
    for (int y = 0; y < height; ++y) {
        // Only the objects that reach this row can cover one of its pixels; a detailed scene
        // has many, and testing every one at every pixel would take most of a minute at 8K.
        discsOfRow.clear();
        for (const Disc& disc : discs) {
            if (std::abs(static_cast<float>(y) - disc.y) <= disc.radius + 1)
                discsOfRow.push_back(&disc);
        }
        const float vertical = static_cast<float>(y) / height;
        for (int x = 0; x < width; ++x) {
            // A sky-like gradient from light blue at the top to a darker earth at the bottom.
            std::array<float, 3> colour { 150 - 70 * vertical, 180 - 90 * vertical,
                235 - 170 * vertical };
            for (const Disc* object : discsOfRow) {
                const Disc& disc = *object;
                const float dx = x - disc.x;
                const float dy = y - disc.y;
                if (dx * dx + dy * dy < disc.radius * disc.radius) {
                    // Lit from the top left: a gradient across the object, and a hard edge.
                    const float shade = 0.75f + 0.35f * (-dx - dy) / (2 * disc.radius);
                    for (std::size_t c = 0; c < 3; ++c)
                        colour[c] = disc.colour[c] * shade;
                }
            }
            const float variation = 40 * light.at(x, y) + 35 * shapes.at(x, y)
                + detail.texture * texture.at(x, y) + detail.grain * grain.at(x, y);
            std::array<int, 3> channel {};
            for (std::size_t c = 0; c < 3; ++c) {
                const float value = colour[c] + variation * (0.8f + 0.2f * c) + sensor(generator);
                channel[c] = std::clamp(static_cast<int>(std::lround(value)), 0, 255);
            }
            picture.pixels[static_cast<std::size_t>(y) * width + x]
                = composeColor(channel[0], channel[1], channel[2]);
        }
    }
    return picture;
}

} // namespace canvasfall
