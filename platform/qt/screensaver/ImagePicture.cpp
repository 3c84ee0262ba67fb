/*
 * Wraps a QImage as a run picture. size and view read the held image directly, and scaled builds a
 * new picture from a resized copy.
 */
#include "ImagePicture.h"

#include "platform/qt/painting/PictureFromImage.h"

namespace canvasfall {

ImagePicture::ImagePicture(QImage image)
    : m_image(std::move(image))
{
}

PixelSize ImagePicture::size() const
{
    return { m_image.width(), m_image.height() };
}

PictureView ImagePicture::view() const
{
    return pictureViewOf(m_image);
}

std::shared_ptr<const RunPicture> ImagePicture::scaled(PixelSize size) const
{
    // The aspect ratio is ignored, so the copy is exactly the size asked for.
    QImage scaled
        = m_image.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The original's pixel ratio is set on the copy, so it shows at the same ratio.
    scaled.setDevicePixelRatio(m_image.devicePixelRatio());
    return std::make_shared<ImagePicture>(std::move(scaled));
}

} // namespace canvasfall
