#pragma once

#include "DibCanvas.h"
#include "painting/PaintDriver.h"
#include "screensaver/PixelSize.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace canvasfall::win32 {

// A picture captured for painting: the empty canvas its painting starts on, and why it cannot be
// painted region by region, when it cannot. Made on the picture worker's thread, so that neither
// the capture nor the filling of a large canvas holds up the window.
struct CapturedPicture {
    std::unique_ptr<DibCanvas> canvas;
    std::optional<std::string> problem;

    // Captures pixels (0xFFRRGGBB, rows from the top, size wide and high, as the picture decoder
    // leaves them, read where they lie) into driver under path, for a painting that starts at
    // now; meanwhile fills canvas, or a new one when there is none, at that size with background
    // (0x00RRGGBB). A canvas used before is filled again in its own memory, which costs a
    // fraction of fresh memory's first touch. The canvas is there even when the capture fails, so
    // the picture can still be shown whole.
    static CapturedPicture capture(PaintDriver& driver, const std::vector<std::uint32_t>& pixels,
        PixelSize size, const std::string& path, const PaintSettings& settings,
        std::chrono::nanoseconds now, std::uint32_t background,
        std::unique_ptr<DibCanvas> canvas = nullptr);
};

} // namespace canvasfall::win32
