#pragma once

#include <vector>
#include <windows.h>

namespace canvasfall::win32 {

// The monitors other than the primary one, in the order Windows lists them, in screen pixels.
std::vector<RECT> otherMonitors();

} // namespace canvasfall::win32
