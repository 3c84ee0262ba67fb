#pragma once

#include <cstdint>
#include <windows.h>

namespace canvasfall::win32 {

// The colours of a run as the painting engine's canvases hold them, 0x00RRGGBB, and as GDI does.
struct RunColours {
    // The button face of the system's colours: the canvas's own background, and BG 2's.
    static std::uint32_t buttonFace();
    // White for BG 0, black for 1, the button face for any other.
    static std::uint32_t background(int setting);
    static COLORREF colorRefOf(std::uint32_t rgb)
    {
        return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
};

} // namespace canvasfall::win32
