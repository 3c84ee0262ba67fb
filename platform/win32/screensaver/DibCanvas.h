#pragma once

#include "screensaver/PixelRect.h"
#include "screensaver/PixelSize.h"
#include "screensaver/RunCanvas.h"

#include <cstdint>
#include <vector>
#include <windows.h>

namespace canvasfall::win32 {

// The canvas `picMain` shows: a top-down 32-bit DIB section at the picture's size, which the
// painters write into directly and the window copies to the screen with BitBlt.
//
// Changes are kept per tile: the seeds of a painting lie all over the picture, so one rectangle
// around a frame's pixels would be most of it, and copying that at the display's rate would cost
// more than the painting.
class DibCanvas final : public RunCanvas {
public:
    // A canvas that clear() fills with background (0x00RRGGBB).
    explicit DibCanvas(std::uint32_t background = 0);
    ~DibCanvas() override;
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    // Every pixel in background (0x00RRGGBB), at size, as when a painting starts.
    void reset(PixelSize size, std::uint32_t background);
    // The whole picture at once, its outer ring included: pixels as 0xFFRRGGBB rows of the
    // canvas's size.
    void show(const std::vector<std::uint32_t>& pixels);

    PixelSize size() const { return m_size; }

    PixelSize pixelSize() const override { return m_size; }
    void clear(PixelSize size) override { reset(size, m_background); }
    // picture is a PixelsPicture, as the run's decoder reads them.
    void show(const RunPicture& picture) override;
    void forgetChanges() override { takeChangedRects(); }
    // A memory device context with the DIB selected, for BitBlt; nullptr while empty.
    HDC deviceContext() const { return m_deviceContext; }

    // The runs of tiles drawn on since the last call, in canvas pixels.
    std::vector<PixelRect> takeChangedRects();

private:
    void release();
    void markAllChanged();

    std::uint32_t m_background;
    PixelSize m_size;
    HDC m_deviceContext = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    std::uint32_t* m_bits = nullptr;
    int m_tileColumns = 0;
    int m_tileRows = 0;
    std::vector<unsigned char> m_changedTiles;
    bool m_anyChanged = false;
};

} // namespace canvasfall::win32
