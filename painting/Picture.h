#pragma once

#include "Color.h"

#include <vector>

namespace canvasfall {

// A loaded picture as the painting engine sees it: width × height colours in raster order.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace canvasfall
