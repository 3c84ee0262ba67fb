/*
 * Turns the run's background setting into a 0x00RRGGBB colour.
 */
#include "RunColours.h"

namespace canvasfall::win32 {

std::uint32_t RunColours::buttonFace()
{
    const COLORREF color = GetSysColor(COLOR_BTNFACE);
    // GDI's COLORREF keeps red lowest; red moves to bits 16 to 23.
    return static_cast<std::uint32_t>(GetRValue(color)) << 16
        | static_cast<std::uint32_t>(GetGValue(color)) << 8 | GetBValue(color);
}

std::uint32_t RunColours::background(int setting)
{
    switch (setting) {
    case 0:
        return 0xFFFFFF;
    case 1:
        return 0x000000;
    default:
        return buttonFace();
    }
}

} // namespace canvasfall::win32
