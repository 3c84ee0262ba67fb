/*
 * Keeps a decoded picture's pixels with their size, shows them as a view in screen order, and
 * scales them through the decoder's scaler.
 */
#include "PixelsPicture.h"

#include "WicPictureDecoder.h"

namespace canvasfall::win32 {

PixelsPicture::PixelsPicture(PixelSize size, std::vector<std::uint32_t> pixels)
    : m_size(size)
    , m_pixels(std::move(pixels))
{
}

PictureView PixelsPicture::view() const
{
    // The decoder's 0xFFRRGGBB is the screen's order.
    const bool whole = static_cast<std::int64_t>(m_pixels.size()) == m_size.pixels();
    return { m_size.width, m_size.height, whole ? m_pixels.data() : nullptr, m_size.width,
        PixelOrder::Screen };
}

std::shared_ptr<const RunPicture> PixelsPicture::scaled(PixelSize size) const
{
    return std::make_shared<PixelsPicture>(
        size, WicPictureDecoder::scaledPixels(m_pixels, m_size, size));
}

} // namespace canvasfall::win32
