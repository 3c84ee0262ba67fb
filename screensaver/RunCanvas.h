#pragma once

#include "painting/Canvas.h"
#include "screensaver/PixelSize.h"

namespace canvasfall {

class RunPicture;

// The canvas a run paints on and its window shows: the painters draw into it, and it knows the
// tiles that changed since the window last presented them.
class RunCanvas : public Canvas {
public:
    virtual PixelSize pixelSize() const = 0;
    // Every pixel in the canvas's background at size, as when a painting starts. Called on the
    // picture worker's thread, beside the capture.
    virtual void clear(PixelSize size) = 0;
    // The whole picture at once, its outer ring included; picture has the canvas's size and is
    // one its run's decoder read.
    virtual void show(const RunPicture& picture) = 0;
    // Forgets which tiles changed, when the window draws the whole canvas anyway.
    virtual void forgetChanges() = 0;

protected:
    RunCanvas() = default;
};

} // namespace canvasfall
