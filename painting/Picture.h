#pragma once

#include "Color.h"
#include "PictureView.h"

#include <cstdint>
#include <vector>

namespace canvasfall {

// A loaded picture as the painting engine sees it: width × height colours in raster order.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // The pixels as the capture reads them; none when they do not match the size.
    PictureView view() const
    {
        const bool whole = width >= 0 && height >= 0
            && pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        return { width, height,
            whole ? reinterpret_cast<const std::uint32_t*>(pixels.data()) : nullptr, width,
            PixelOrder::Color };
    }
};

} // namespace canvasfall
