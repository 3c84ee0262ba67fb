#pragma once

#include <string>
#include <windows.h>

namespace canvasfall::win32 {

// The clock line for the moment given in local time, in the person's language and long time
// format.
std::string calendarText(const SYSTEMTIME& localTime);

} // namespace canvasfall::win32
