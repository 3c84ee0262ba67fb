#include "ImageDecoder.h"

#include "platform/qt/store/PathBytes.h"

namespace canvasfall {

ImageDecoder::ImageDecoder(Loader load)
    : m_load(std::move(load))
{
}

std::optional<std::string> ImageDecoder::decode(const std::string& path)
{
    PictureLoadResult result = m_load(PathBytes::toText(path), m_minimumSide);
    m_refusedQuietly = result.belowMinimumSize;
    if (!result.loaded())
        return result.error.toStdString();
    m_image = std::move(result.image);
    m_placement = result.placement;
    return std::nullopt;
}

} // namespace canvasfall
