#pragma once

#include "screensaver/PictureFolders.h"

#include <QStringList>

namespace canvasfall {

// The picture formats this installation reads: whatever Qt's image plugins offer (BMP, GIF, JPEG
// and PNG always; WebP, TIFF, TGA and more with the image formats plugins) and HEIC, HEIF and
// AVIF through libheif, for the dialog's file filter and the folder walk alike, so both offer
// exactly what a run can show.
class PictureFormats {
public:
    // Lower-case file name extensions without the dot ("jpeg", "jpg", "webp", ...), sorted.
    static QStringList extensions();
    // The same as file name patterns ("*.jpeg", "*.jpg", ...), for a file dialog's filter.
    static QStringList nameFilters();
    // The walk of the list's folders, offering every picture the run can show. Asking for the
    // formats makes Qt look through every image plugin, some 8 ms: they are asked for only when
    // a folder is walked, on the walk's thread, and a list of files alone never is.
    static PictureFolders folders();
};

} // namespace canvasfall
