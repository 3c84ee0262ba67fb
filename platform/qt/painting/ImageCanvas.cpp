/*
 * Paints engine colours into an RGB32 image, one pixel or a whole picture at a time, turning each
 * colour into Qt's opaque form.
 */
#include "platform/qt/painting/ImageCanvas.h"

#include "platform/qt/painting/PictureFromImage.h"

namespace canvasfall {

ImageCanvas::ImageCanvas(int width, int height, Color background)
    : m_image(width, height, QImage::Format_RGB32)
{
    m_image.fill(rgbOf(background));
}

void ImageCanvas::pixelDrawnElsewhere(int x, int y, Color color)
{
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = rgbOf(color);
}

void ImageCanvas::showWholePicture(const Picture& picture)
{
    // Copies only where picture and image overlap, so a picture of another size is clipped rather
    // than overrunning the rows.
    for (int y = 0; y < picture.height && y < m_image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = 0; x < picture.width && x < m_image.width(); ++x)
            line[x] = rgbOf(picture.at(x, y));
    }
}

} // namespace canvasfall
