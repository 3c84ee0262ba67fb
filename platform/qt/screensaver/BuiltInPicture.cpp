#include "BuiltInPicture.h"

#include "screensaver/LandscapeAtDusk.h"

#include <cstring>

namespace canvasfall {

QImage BuiltInPicture::image()
{
    const std::vector<std::uint32_t> pixels = LandscapeAtDusk::pixels();
    const PixelSize size = LandscapeAtDusk::Size;
    QImage picture(size.width, size.height, QImage::Format_RGB32);
    // The landscape's pixels are laid out as this format's, row by row.
    for (int row = 0; row < size.height; ++row)
        std::memcpy(picture.scanLine(row),
            pixels.data() + static_cast<std::size_t>(row) * size.width,
            static_cast<std::size_t>(size.width) * sizeof(std::uint32_t));
    return picture;
}

QString BuiltInPicture::name()
{
    return QStringLiteral(":/canvasfall/built-in picture");
}

} // namespace canvasfall
