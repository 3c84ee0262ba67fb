/*
 * Keeps a top-down 32-bit DIB section selected into a memory DC, with one flag per tile marking
 * where it changed. reset() makes the section again only when the size changes or none exists,
 * then fills it and hands its bits to the painters through drawInto. show() copies in a whole
 * picture. takeChangedRects() turns the changed tiles, and whatever the painters drew, into
 * rectangles and clears them, so each change is reported once.
 */
#include "DibCanvas.h"

#include "PixelsPicture.h"
#include "painting/ChangedTileRuns.h"

#include <algorithm>
#include <cstring>

namespace canvasfall::win32 {

DibCanvas::DibCanvas(std::uint32_t background)
    : m_background(background)
{
}

void DibCanvas::show(const RunPicture& picture)
{
    // The cast relies on every picture shown here being a PixelsPicture.
    show(static_cast<const PixelsPicture&>(picture).pixels());
}

DibCanvas::~DibCanvas()
{
    release();
}

void DibCanvas::release()
{
    drawElsewhere();
    if (m_deviceContext != nullptr) {
        // The DC's first bitmap goes back in before DeleteDC, so the section is no longer selected
        // when DeleteObject frees it.
        SelectObject(m_deviceContext, m_previousBitmap);
        DeleteDC(m_deviceContext);
    }
    if (m_bitmap != nullptr)
        DeleteObject(m_bitmap);
    m_deviceContext = nullptr;
    m_bitmap = nullptr;
    m_bits = nullptr;
    m_size = {};
}

void DibCanvas::reset(PixelSize size, std::uint32_t background)
{
    if (size != m_size || m_bits == nullptr) {
        release();
        // An empty size leaves the canvas released, with no bits and size zero, so deviceContext()
        // returns nullptr.
        if (size.isEmpty())
            return;
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size.width;
        // Negative: rows from the top, as the painters count them.
        info.bmiHeader.biHeight = -size.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // If the section cannot be made, the canvas stays released and nothing is filled.
        if (m_bitmap == nullptr)
            return;
        m_deviceContext = CreateCompatibleDC(nullptr);
        m_previousBitmap = SelectObject(m_deviceContext, m_bitmap);
        m_bits = static_cast<std::uint32_t*>(bits);
        m_size = size;
        // Tiles round up so that a partial tile at the edge counts: for tiles 64 wide, a width of
        // 130 gives 3 columns.
        m_tileColumns = (size.width + TileSize - 1) / TileSize;
        m_tileRows = (size.height + TileSize - 1) / TileSize;
        m_changedTiles.assign(static_cast<std::size_t>(m_tileColumns) * m_tileRows, 0);
    }
    // GDI may still be drawing from the section.
    GdiFlush();
    // The alpha byte is forced to 0xFF, so a background of 0x00RRGGBB becomes 0xFFRRGGBB, the
    // order that show() copies in.
    std::fill_n(m_bits, static_cast<std::size_t>(m_size.pixels()), 0xFF000000u | background);
    drawInto(m_bits, m_size.width, m_changedTiles.data(), m_tileColumns);
    // After a reset the whole canvas counts as changed, so the next takeChangedRects covers all of
    // it.
    markAllChanged();
}

void DibCanvas::show(const std::vector<std::uint32_t>& pixels)
{
    // A picture of another size, or a canvas without bits, is ignored.
    if (m_bits == nullptr || pixels.size() != static_cast<std::size_t>(m_size.pixels()))
        return;
    GdiFlush();
    std::memcpy(m_bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
    markAllChanged();
}

void DibCanvas::markAllChanged()
{
    std::fill(m_changedTiles.begin(), m_changedTiles.end(), 1);
    // An empty canvas has no tiles, so nothing is reported as changed.
    m_anyChanged = !m_changedTiles.empty();
}

std::vector<PixelRect> DibCanvas::takeChangedRects()
{
    std::vector<PixelRect> changed;
    // With nothing marked and nothing drawn since the last take, the result is empty and the tiles
    // are not walked.
    if (!m_anyChanged && pixelsDrawn() == 0)
        return changed;
    takeChangedTileRuns(m_changedTiles.data(), m_tileColumns, m_tileRows, m_size.width,
        m_size.height, [&](int x, int y, int width, int height) {
            changed.push_back({ x, y, width, height });
        });
    m_anyChanged = false;
    // Both records of change are reset, so the same change is not reported twice.
    forgetPixelsDrawn();
    return changed;
}

} // namespace canvasfall::win32
