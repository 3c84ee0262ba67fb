#pragma once

#include <cstddef>
#include <cstdint>

namespace canvasfall {

// How a picture's 32-bit pixels hold their channels.
enum class PixelOrder {
    // The engine's own `Color`, 0x00BBGGRR.
    Color,
    // 0xAARRGGBB, as screens, Qt's RGB32 images and Windows' DIB sections hold them; the top byte
    // is ignored.
    Screen,
};

// A picture's pixels read where they lie, so that the capture can take them straight from a
// decoded image: copying a large picture into fresh memory first costs more than the capture.
// No pixels (a null `pixels`) with a size of more than nothing means the pixels did not match the
// size.
struct PictureView {
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = nullptr;
    // Pixels from the start of one row to the start of the next.
    std::ptrdiff_t stride = 0;
    PixelOrder order = PixelOrder::Color;

    const std::uint32_t* row(int y) const { return pixels + y * stride; }
};

} // namespace canvasfall
