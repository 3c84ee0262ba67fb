#pragma once

#include "PictureLoadResult.h"
#include "screensaver/PictureBudget.h"
#include "screensaver/PictureFit.h"
#include "screensaver/PixelSize.h"

#include <QImageReader>
#include <cstdint>

namespace canvasfall {

// Decodes a picture at the size it is shown at on a screen (PictureFit), turned as the camera
// recorded it, within the memory the window has for it (PictureBudget). What the decoding takes
// is known before it starts, from the file's header: a baseline JPEG is scaled by libjpeg while
// it is decoded, so a photograph of many megapixels never lies in memory at its natural size; a
// progressive JPEG needs its coefficients at the natural size first, and the other formats are
// decoded whole and then scaled with smooth filtering. A picture whose decoding would not fit is
// refused as too large, before anything is decoded.
class ScaledPictureReader {
public:
    // reader is open on the file; an empty screen reads the picture at its natural size, within
    // what a run can paint.
    static PictureLoadResult read(
        QImageReader& reader, PixelSize screen, FitMode fit, PictureBudget budget = {});

    // What a reader of another library says of a picture the budget refuses: its natural size,
    // what its decoding takes (decodeBytes) beside the picture at its shown size, and the budget.
    static QString tooLarge(
        PixelSize natural, std::int64_t decodeBytes, PixelSize scaled, const PictureBudget& budget);
    // The decoded picture brought to the size it is shown at with smooth filtering, in a format
    // that filtering takes as it is.
    static QImage scaledTo(QImage image, QSize wanted);
};

} // namespace canvasfall
