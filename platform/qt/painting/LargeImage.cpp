/*
 * Allocates an image's pixels through LargeArray and hands them to the QImage, whose cleanup
 * function deletes the array when the image's data is released.
 */
#include "platform/qt/painting/LargeImage.h"

#include "painting/LargeArray.h"

#include <cstdint>
#include <new>

namespace canvasfall {

QImage largeImage(QSize size, QImage::Format format)
{
    // Empty sizes and invalid formats get Qt's own image for them, with no array allocated.
    if (size.isEmpty() || format == QImage::Format_Invalid)
        return QImage(size, format);
    // Qt's own row length: whole 32-bit words.
    const qsizetype bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    // For example, 1920 pixels at 32 bits give (61440 + 31) / 32 * 4 = 7680 bytes a row.
    const qsizetype bytesPerLine = (size.width() * bitsPerPixel + 31) / 32 * 4;
    using Words = LargeArray<std::uint32_t>;
    Words* memory = nullptr;
    try {
        memory = new Words(static_cast<std::size_t>(bytesPerLine / 4 * size.height()));
    } catch (const std::bad_alloc&) {
        return {};
    }
    return QImage(
        reinterpret_cast<uchar*>(memory->get()), size.width(), size.height(), bytesPerLine, format,
        [](void* words) { delete static_cast<Words*>(words); }, memory);
}

} // namespace canvasfall
