/*
 * Keeps an RGB32 image that painters draw into pixel by pixel, and tracks the bounding rectangle
 * of the pixels drawn since the last takeChangedRect, so the window presents only that part. reset
 * and clear fill the image with the background, and show copies a whole picture in; each of them
 * marks the full image as changed. An empty rectangle is marked by right being less than left.
 */
#include "ScreenCanvas.h"

#include <algorithm>
#include <cstring>

namespace canvasfall {

void ScreenCanvas::reset(QSize size, QColor background, qreal devicePixelRatio)
{
    // The image is reallocated only when its size or format differs, so a reset at the same size
    // reuses the existing image.
    if (m_image.size() != size || m_image.format() != QImage::Format_RGB32)
        m_image = QImage(size, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(devicePixelRatio);
    clear(background);
}

void ScreenCanvas::clear(QColor background)
{
    m_image.fill(background);
    m_left = 0;
    m_top = 0;
    m_right = m_image.width() - 1;
    m_bottom = m_image.height() - 1;
}

void ScreenCanvas::show(const QImage& picture)
{
    const QImage source = picture.format() == QImage::Format_RGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    // The copy is clipped to the smaller size in each direction. For example, an 800-pixel-wide
    // picture on a 1024-pixel canvas copies 3200 bytes per row and leaves the rest of each row as
    // it was.
    const int rows = std::min(source.height(), m_image.height());
    const auto bytes = static_cast<std::size_t>(std::min(source.width(), m_image.width())) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(m_image.scanLine(y), source.constScanLine(y), bytes);
    m_left = 0;
    m_top = 0;
    m_right = m_image.width() - 1;
    m_bottom = m_image.height() - 1;
}

void ScreenCanvas::drawPixel(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return;
    auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
    line[x] = qRgb(redOf(color), greenOf(color), blueOf(color));
    // Right below left means nothing has been drawn since the last take, so the first pixel starts
    // the rectangle on itself.
    if (m_right < m_left) {
        m_left = m_right = x;
        m_top = m_bottom = y;
        return;
    }
    m_left = std::min(m_left, x);
    m_right = std::max(m_right, x);
    m_top = std::min(m_top, y);
    m_bottom = std::max(m_bottom, y);
}

QRect ScreenCanvas::takeChangedRect()
{
    if (m_right < m_left)
        return {};
    const QRect changed(QPoint(m_left, m_top), QPoint(m_right, m_bottom));
    // Reset to the empty state (right -1, left 0) so the next drawPixel starts a fresh rectangle.
    m_left = 0;
    m_top = 0;
    m_right = -1;
    m_bottom = -1;
    return changed;
}

} // namespace canvasfall
