#pragma once

#include "screensaver/PixelSize.h"

#include <cstdint>
#include <vector>

namespace canvasfall {

// The picture built into the program, shown when neither the list nor the default picture gives
// anything to show, so the screen never stays empty: a small landscape at dusk, a sky that fades
// from night blue to orange, a low sun and three ranges of hills. Its gradients and soft edges
// give the painter regions of many sizes. Drawn in plain code, so that every shell shows the
// same picture without a drawing library or a file beside the program.
class LandscapeAtDusk {
public:
    static constexpr PixelSize Size { 480, 320 };

    // Size.width x Size.height pixels, rows from the top, each 0xFFRRGGBB: the layout of a
    // 32-bit RGB image in Qt and of 32-bit BGRA in Windows, so both take it as it is.
    static std::vector<std::uint32_t> pixels();
};

} // namespace canvasfall
