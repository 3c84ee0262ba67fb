/*
 * Turns Qt images into the engine's pictures: pictureFromImage copies every pixel into a new
 * Picture, while pictureViewOf only points at an RGB32 image's rows.
 */
#include "platform/qt/painting/PictureFromImage.h"

namespace canvasfall {

Picture pictureFromImage(const QImage& image)
{
    // Converting first lets any source format, with alpha or indexed colours, be read as
    // 0xffRRGGBB below.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    Picture picture;
    picture.width = opaque.width();
    picture.height = opaque.height();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    std::size_t index = 0;
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            picture.pixels[index++] = composeColor(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
    return picture;
}

PictureView pictureViewOf(const QImage& image)
{
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    // The row stride is passed in pixels, from bytesPerLine, so the view steps over any padding at
    // the end of each row.
    return { image.width(), image.height(),
        reinterpret_cast<const std::uint32_t*>(image.constBits()), image.bytesPerLine() / 4,
        PixelOrder::Screen };
}

} // namespace canvasfall
