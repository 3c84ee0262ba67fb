#pragma once

#include "screensaver/PicturePlacement.h"

#include <QImage>
#include <QString>

namespace canvasfall {

// A picture file read at the size it is shown at, or the reason it cannot be shown.
struct PictureLoadResult {
    QImage image; // at placement.scaled
    QString error; // empty when image holds the picture
    // Where the picture goes on the screen it was read for.
    PicturePlacement placement;
    // The picture is smaller than the minimum size and was not decoded; error says so.
    bool belowMinimumSize = false;

    bool loaded() const { return error.isEmpty(); }
};

} // namespace canvasfall
