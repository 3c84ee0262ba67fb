/*
 * Backs a canvas with a 32-bit RGB QImage filled with a background colour; drawing and
 * whole-picture display convert each colour's channels into a QRgb.
 */
#include "painting/ImageCanvas.h"

namespace canvasfall {

namespace {

QRgb toRgb(Color color)
{
    return qRgb(redOf(color), greenOf(color), blueOf(color));
}

} // namespace

ImageCanvas::ImageCanvas(int width, int height, Color background)
    : m_image(width, height, QImage::Format_RGB32)
{
    m_image.fill(toRgb(background));
}

void ImageCanvas::drawPixel(int x, int y, Color color)
{
    // Writes straight into the scan line with no bounds check, so x and y must lie inside the
    // image.
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = toRgb(color);
}

void ImageCanvas::showWholePicture(const Picture& picture)
{
    // Copies only where picture and image overlap, so a size mismatch leaves the remaining pixels
    // as they were.
    for (int y = 0; y < picture.height && y < m_image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = 0; x < picture.width && x < m_image.width(); ++x)
            line[x] = toRgb(picture.at(x, y));
    }
}

} // namespace canvasfall
