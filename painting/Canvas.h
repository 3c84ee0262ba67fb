#pragma once

#include "Color.h"

namespace canvasfall {

// Where the painters draw: one pixel at a time, in picture coordinates (x right, y down).
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void drawPixel(int x, int y, Color color) = 0;
};

} // namespace canvasfall
