/*
 * Lists the rectangles of the non-primary monitors by enumerating every display monitor, with the
 * callback receiving the vector through the LPARAM.
 */
#include "OtherMonitors.h"

namespace canvasfall::win32 {

std::vector<RECT> otherMonitors()
{
    std::vector<RECT> monitors;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM found) -> BOOL {
            MONITORINFO info {};
            info.cbSize = sizeof info;
            // A monitor whose info cannot be read is skipped. Returning TRUE keeps the enumeration
            // going.
            if (GetMonitorInfoW(monitor, &info) && (info.dwFlags & MONITORINFOF_PRIMARY) == 0)
                reinterpret_cast<std::vector<RECT>*>(found)->push_back(info.rcMonitor);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

} // namespace canvasfall::win32
