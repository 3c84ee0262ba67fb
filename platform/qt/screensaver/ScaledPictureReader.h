#pragma once

#include "PictureLoadResult.h"
#include "screensaver/PictureFit.h"

#include <QImageReader>

namespace canvasfall {

// Decodes a picture at the size it is shown at on a screen (PictureFit), turned as the camera
// recorded it. A JPEG is scaled while it is decoded, so a photograph of many megapixels never lies
// in memory at its natural size; other formats are decoded whole and then scaled with smooth
// filtering, which alone could break the run's memory ceiling beyond MaxDecodedPixels.
class ScaledPictureReader {
public:
    static constexpr std::int64_t MaxDecodedPixels = 2 * PictureFit::MaxPixels;

    // reader is open on the file; an empty screen reads the picture at its natural size, within
    // what a run can paint.
    static PictureLoadResult read(QImageReader& reader, PixelSize screen, FitMode fit);
};

} // namespace canvasfall
