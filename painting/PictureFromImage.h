#pragma once

#include "painting/Picture.h"

#include <QImage>

namespace canvasfall {

// The engine's view of a loaded image: its colours as 0x00BBGGRR in raster order. Any alpha
// channel is dropped, as the engine paints opaque pixels.
Picture pictureFromImage(const QImage& image);

} // namespace canvasfall
