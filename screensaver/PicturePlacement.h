#pragma once

#include "screensaver/PixelRect.h"
#include "screensaver/PixelSize.h"
#include "screensaver/Point.h"

namespace canvasfall {

// Where a picture goes on the screen, all in device pixels: the size to decode or scale it to,
// which becomes the canvas's size, and where that canvas lies on the screen.
struct PicturePlacement {
    // Why the picture is shown smaller than the file has it.
    enum class Shrink {
        None,
        // Fitted inside the screen, as the person chose.
        ToScreen,
        // Made smaller than the person's choice would, to stay within what a run can paint; the
        // caller says so on the error output.
        ToPaintingLimit,
    };

    PixelSize natural; // as the file has it
    PixelSize scaled; // what to decode or scale to: the canvas's size
    Shrink shrink = Shrink::None;
    // The canvas's top-left corner on the screen. Negative where a picture larger than the
    // screen is cut off; the painting still covers the whole canvas.
    Point origin;
    // The part of the canvas that lies on the screen, in canvas pixels, and where its top-left
    // corner lands on the screen. All of the canvas when it fits.
    PixelRect source;
    Point target;

    friend bool operator==(const PicturePlacement&, const PicturePlacement&) = default;
};

} // namespace canvasfall
