#pragma once

#include "painting/Picture.h"

#include <QImage>

namespace canvasfall {

// The engine's view of a loaded image: its colours as 0x00BBGGRR in raster order. Any alpha
// channel is dropped, as the engine paints opaque pixels.
Picture pictureFromImage(const QImage& image);

// The pixels of image, which must be in Format_RGB32, read in place by the capture: no copy of
// the picture is made. image must outlive the view.
PictureView pictureViewOf(const QImage& image);

// A colour of the engine as Qt's opaque 0xffRRGGBB.
inline QRgb rgbOf(Color color)
{
    return qRgb(redOf(color), greenOf(color), blueOf(color));
}

} // namespace canvasfall
