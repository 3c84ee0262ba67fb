#include "ScreenCanvas.h"

#include "ImagePicture.h"
#include "painting/ChangedTileRuns.h"
#include "platform/qt/painting/LargeImage.h"
#include "platform/qt/painting/PictureFromImage.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace canvasfall {

ScreenCanvas::ScreenCanvas(QColor background, qreal devicePixelRatio)
    : m_background(background)
    , m_ratio(devicePixelRatio)
{
}

void ScreenCanvas::clear(PixelSize size)
{
    reset(QSize(size.width, size.height), m_background, m_ratio);
}

void ScreenCanvas::show(const RunPicture& picture)
{
    show(static_cast<const ImagePicture&>(picture).image());
}

void ScreenCanvas::reset(QSize size, QColor background, qreal devicePixelRatio)
{
    // A shown picture is not filled over: it may be in use elsewhere, and filling it would copy it.
    if (m_image.size() != size || m_image.format() != QImage::Format_RGB32 || !m_image.isDetached())
        m_image = largeImage(size, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(devicePixelRatio);
    m_tileColumns = (size.width() + TileSize - 1) / TileSize;
    m_tileRows = (size.height() + TileSize - 1) / TileSize;
    m_changedTiles.assign(static_cast<std::size_t>(m_tileColumns) * m_tileRows, 0);
    m_image.fill(background);
    drawIntoImage();
    markAllChanged();
}

void ScreenCanvas::show(const QImage& picture)
{
    // A picture that fits exactly is shared rather than copied, so showing even a very large one
    // costs nothing. Nothing draws on a shown picture: each painting starts on a canvas of its own.
    if (picture.size() == m_image.size() && picture.format() == QImage::Format_RGB32
        && picture.devicePixelRatio() == m_image.devicePixelRatio()) {
        m_image = picture;
        // Drawing on the shared picture must copy it first, so pixels take the slow way until
        // then.
        drawElsewhere();
        markAllChanged();
        return;
    }
    const QImage source = picture.format() == QImage::Format_RGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    const int rows = std::min(source.height(), m_image.height());
    const auto bytes = static_cast<std::size_t>(std::min(source.width(), m_image.width())) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(m_image.scanLine(y), source.constScanLine(y), bytes);
    drawIntoImage();
    markAllChanged();
}

void ScreenCanvas::pixelDrawnElsewhere(int x, int y, Color color)
{
    if (m_image.isNull() || x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return;
    drawIntoImage();
    drawPixel(x, y, color);
}

void ScreenCanvas::drawIntoImage()
{
    // The non-const bits() copies a shared image once; afterwards the memory is this canvas's.
    drawInto(reinterpret_cast<std::uint32_t*>(m_image.bits()), m_image.bytesPerLine() / 4,
        m_changedTiles.data(), m_tileColumns);
}

void ScreenCanvas::markAllChanged()
{
    std::fill(m_changedTiles.begin(), m_changedTiles.end(), 1);
    m_anyChanged = !m_changedTiles.empty();
}

QRegion ScreenCanvas::takeChangedRegion()
{
    QRegion changed;
    if (!m_anyChanged && pixelsDrawn() == 0)
        return changed;
    takeChangedTileRuns(m_changedTiles.data(), m_tileColumns, m_tileRows, m_image.width(),
        m_image.height(),
        [&](int x, int y, int width, int height) { changed += QRect(x, y, width, height); });
    m_anyChanged = false;
    forgetPixelsDrawn();
    return changed;
}

} // namespace canvasfall
