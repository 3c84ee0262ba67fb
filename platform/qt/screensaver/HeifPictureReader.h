#pragma once

#include "PictureLoadResult.h"
#include "screensaver/PictureBudget.h"
#include "screensaver/PictureFit.h"

#include <QIODevice>

namespace canvasfall {

// Decodes a HEIF picture (HEIC, as phones take them, and AVIF) with libheif, loaded when the
// first such picture is met (HeifLibrary), at the size it is shown at (PictureFit) and within the
// memory the window has for it (PictureBudget). The picture's size is read from the file's boxes
// before anything is decoded, and a picture whose decoding would not fit is refused as too
// large. libheif turns and mirrors the picture as its irot and imir boxes say; the EXIF
// orientation a camera may write beside them says the same turn again and is not applied.
class HeifPictureReader {
public:
    // Whether the file the device is at starts as a HEIF picture does: a file type box naming
    // a brand of HEIF still pictures. Only peeks, so that another reader still reads the file
    // from its start.
    static bool recognises(QIODevice* device);

    // device is open on the file, at its start; an empty screen reads the picture at its natural
    // size, within what a run can paint.
    static PictureLoadResult read(
        QIODevice& device, PixelSize screen, FitMode fit, PictureBudget budget = {});
};

} // namespace canvasfall
