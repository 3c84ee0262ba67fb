#pragma once

#include "PictureLoadResult.h"
#include "screensaver/PhotoSettings.h"
#include "screensaver/PictureBudget.h"
#include "screensaver/PixelSize.h"

#include <QString>

namespace canvasfall {

// Reads a picture file in any format Qt's image plugins read at the size it is shown at on a
// screen (ScaledPictureReader). Only regular files are opened; the reason a file cannot be shown
// names the real cause (no such file, not a regular file, the system's reason such as
// "Permission denied", not a picture, too large).
class PictureLoader {
public:
    // screen in device pixels; an empty screen reads the picture at its natural size, within
    // what a run can paint. budget is what the window may spend on it.
    static PictureLoadResult load(const QString& path, PixelSize screen = {},
        FitMode fit = FitMode::NaturalSize, PictureBudget budget = {});
};

} // namespace canvasfall
