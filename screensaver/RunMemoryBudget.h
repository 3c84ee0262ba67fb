#pragma once

#include "screensaver/PictureBudget.h"

#include <cstdint>

namespace canvasfall {

// Shares the run's memory ceiling among the windows that paint, so that the ceiling holds for the
// run whatever the number of monitors: each window paints pictures of at most maxPixels(), and
// reads the next one within what its share leaves beside the picture it has on the screen. Every
// window of a run is given the same budget, for the same count of windows.
class RunMemoryBudget {
public:
    // What a window keeps for each pixel of the picture on its screen while it reads the next:
    // the picture as loaded (4 bytes), the canvas showing it (4) and its painting data (a little
    // over 14), kept for a repeat of the same picture.
    static constexpr std::int64_t HeldBytesPerPixel = 22;

    // paintingWindows below 1 counts as 1.
    explicit RunMemoryBudget(int paintingWindows = 1);

    int paintingWindows() const { return m_windows; }
    // The share of one window: the ceiling less what the run needs besides its pictures, divided
    // among the windows that paint.
    std::int64_t windowBytes() const;
    // The largest picture one window paints (PictureFit::MaxPixels for a run of one window).
    std::int64_t maxPixels() const;
    // What a window may spend on reading its next picture while it holds one of pixelsOnScreen
    // pixels (0 when it holds none yet).
    PictureBudget forNextPicture(std::int64_t pixelsOnScreen) const;

private:
    int m_windows;
};

} // namespace canvasfall
