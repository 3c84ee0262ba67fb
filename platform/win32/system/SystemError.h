#pragma once

#include <string>
#include <windows.h>

namespace canvasfall::win32 {

// The system's own words for an error code, in UTF-8, for a line a person reads.
std::string systemErrorText(DWORD error);

} // namespace canvasfall::win32
