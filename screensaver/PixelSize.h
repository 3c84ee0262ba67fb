#pragma once

#include <cstdint>

namespace canvasfall {

// A width and a height in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    std::int64_t pixels() const { return std::int64_t { width } * height; }

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

} // namespace canvasfall
