#pragma once

#include "painting/Canvas.h"
#include "painting/Picture.h"
#include "painting/RandomSource.h"

#include <cstdint>
#include <vector>

namespace canvasfall {

// The yardstick of the painting benchmark: the engine's algorithm written the plain way a
// competent programmer would write it first, so that the benchmark can say how much the
// engine's layout and loops are worth. One grid of colours in which a painted cell holds
// `PaintedMark`, the brightness computed from the colour at every test, the shuffle one random
// number at a time, `WaveCurrent` copied from `WaveNext` before each wave, one loop per pass,
// every pixel drawn through the same canvas. It paints the same regions in the same waves as the
// engine (only "Full Color" passes), which the benchmark checks by counting them.
class StraightforwardPainting {
public:
    // Reads the colours, lists the positions in raster order, shuffles them as the engine does
    // and marks the outer ring painted; keeps a copy for restorePixels.
    void capture(const Picture& picture, RandomSource& random);

    // Gives every cell its captured colour again.
    void restorePixels();

    // One "Full Color" pass over the captured picture; how many waves it painted.
    std::int64_t paintPass(Canvas& canvas, int filterLevel);

private:
    struct Position {
        int x = 0;
        int y = 0;
    };

    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_color;
    std::vector<Color> m_saved;
    std::vector<Position> m_order;
    std::vector<Position> m_waveNext;
    std::vector<Position> m_waveCurrent;
};

} // namespace canvasfall
