#pragma once

#include <string>
#include <string_view>

namespace canvasfall::win32 {

// Windows speaks UTF-16 and the cores UTF-8; these convert at the border. Text that is not valid
// in its encoding converts with the replacement character in place of the broken part.
std::string toUtf8(std::wstring_view text);
std::wstring toWide(std::string_view text);

} // namespace canvasfall::win32
