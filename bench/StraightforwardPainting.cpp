/*
 * Captures a picture into a flat colour array and a shuffled seed order, then paints it wave by
 * wave. capture must run before paintPass, and it fills every buffer the pass uses. paintPass
 * takes each seed in that order and spreads a breadth-first flood from it, marking painted pixels
 * in place. restorePixels puts back the captured colours, so each pass repeats the same painting.
 */
#include "bench/StraightforwardPainting.h"

#include "painting/ColorRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace canvasfall {

void StraightforwardPainting::capture(const Picture& picture, RandomSource& random)
{
    m_width = picture.width;
    m_height = picture.height;
    const int count = m_width * m_height;
    m_color.assign(static_cast<std::size_t>(count), 0);
    // The order is 1-based and slot 0 is unused. Each wave buffer gets count + 1 slots because
    // every pixel joins at most one wave.
    m_order.assign(static_cast<std::size_t>(count) + 1, Position {});
    m_waveNext.assign(static_cast<std::size_t>(count) + 1, Position {});
    m_waveCurrent.assign(static_cast<std::size_t>(count) + 1, Position {});
    int k = 0;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            m_color[static_cast<std::size_t>(y) * m_width + x] = picture.at(x, y) & 0xFFFFFF;
            m_order[static_cast<std::size_t>(++k)] = { x, y };
        }
    }
    for (k = 1; k <= count; ++k) {
        // For example, with count 4 and a draw of 0.6, floor(3.4) gives j = 3. The clamp keeps j
        // within 1..count if a draw rounds up to the top.
        const double drawn = std::floor(static_cast<double>(random.nextUniform()) * count + 1.0);
        const auto j = static_cast<std::size_t>(std::clamp(drawn, 1.0, static_cast<double>(count)));
        std::swap(m_order[static_cast<std::size_t>(k)], m_order[j]);
    }
    // Marking the border as painted keeps it from ever being a seed. It also means every neighbour
    // of an unpainted pixel lies inside the array, so the pass needs no bounds checks.
    for (int x = 0; x < m_width; ++x) {
        m_color[static_cast<std::size_t>(x)] = PaintedMark;
        m_color[static_cast<std::size_t>(m_height - 1) * m_width + x] = PaintedMark;
    }
    for (int y = 0; y < m_height; ++y) {
        m_color[static_cast<std::size_t>(y) * m_width] = PaintedMark;
        m_color[static_cast<std::size_t>(y) * m_width + m_width - 1] = PaintedMark;
    }
    m_saved = m_color;
}

void StraightforwardPainting::restorePixels()
{
    m_color = m_saved;
}

std::int64_t StraightforwardPainting::paintPass(Canvas& canvas, int filterLevel)
{
    static constexpr int Dx[8] = { +1, 0, +1, -1, -1, 0, -1, +1 };
    static constexpr int Dy[8] = { 0, +1, +1, -1, 0, -1, +1, -1 };
    const auto colorAt = [this](int x, int y) -> Color& {
        return m_color[static_cast<std::size_t>(y) * m_width + x];
    };
    std::int64_t waves = 0;
    const int count = m_width * m_height;
    for (int i = 1; i <= count; ++i) {
        const Position seed = m_order[static_cast<std::size_t>(i)];
        Color& seedColor = colorAt(seed.x, seed.y);
        // Pixels painted by an earlier seed's flood are skipped.
        if (seedColor == PaintedMark)
            continue;
        const int seedSum = splitRGB(seedColor).sum();
        canvas.drawPixel(seed.x, seed.y, seedColor);
        seedColor = PaintedMark;
        m_waveNext[0] = seed;
        std::size_t next = 1;
        while (next > 0) {
            const std::size_t current = next;
            std::copy_n(m_waveNext.begin(), current, m_waveCurrent.begin());
            next = 0;
            for (std::size_t k = 0; k < current; ++k) {
                const Position parent = m_waveCurrent[k];
                for (int d = 0; d < 8; ++d) {
                    const int x = parent.x + Dx[d];
                    const int y = parent.y + Dy[d];
                    Color& color = colorAt(x, y);
                    if (color == PaintedMark)
                        continue;
                    const int sum = splitRGB(color).sum();
                    // Both bounds are strict. At filter 0 no neighbour matches, so each seed makes
                    // one wave. At filter 100 with a seed sum of 300, sums 201 to 399 match.
                    if (seedSum - filterLevel < sum && sum < seedSum + filterLevel) {
                        canvas.drawPixel(x, y, color);
                        color = PaintedMark;
                        m_waveNext[next++] = { x, y };
                    }
                }
            }
            // The last iteration, which finds nothing, is counted too. A lone seed counts one
            // wave, and a seed with one ring of matches counts two.
            ++waves;
        }
    }
    return waves;
}

} // namespace canvasfall
