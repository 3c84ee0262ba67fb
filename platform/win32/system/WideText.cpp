/*
 * Converts between UTF-16 and UTF-8 in two passes: query the output length, then convert into a
 * string sized exactly to it.
 */
#include "WideText.h"

#include <climits>
#include <windows.h>

namespace canvasfall::win32 {

std::string toUtf8(std::wstring_view text)
{
    // Empty input, or input longer than the API's int count allows, gives an empty result.
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int length = static_cast<int>(text.size());
    const int bytes
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    // A failed length query gives 0, hence an empty string.
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, result.data(), bytes, nullptr, nullptr);
    return result;
}

std::wstring toWide(std::string_view text)
{
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int length = static_cast<int>(text.size());
    const int characters = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(characters), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, result.data(), characters);
    return result;
}

} // namespace canvasfall::win32
