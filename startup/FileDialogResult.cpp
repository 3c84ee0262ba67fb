#include "FileDialogResult.h"

#include <algorithm>

namespace canvasfall {

namespace {

constexpr char Nul = '\0';
// The count is a 16-bit number, as the dialog's callers hold it.
constexpr std::ptrdiff_t MostFiles = 32767;

} // namespace

std::int16_t CountFiles(std::string_view result)
{
    const std::ptrdiff_t nuls = std::count(result.begin(), result.end(), Nul);
    return static_cast<std::int16_t>(nuls == 0 ? 1 : std::min(nuls, MostFiles));
}

std::string GetFile(std::string_view result, int k)
{
    const std::size_t firstNul = result.find(Nul);
    if (firstNul == std::string_view::npos)
        return std::string(result);
    if (k < 1)
        return {};

    std::string folder(result.substr(0, firstNul));
    if (!folder.ends_with('\\'))
        folder += '\\';

    // The k-th name runs from just after the k-th NUL to the next NUL or the end.
    std::size_t start = firstNul + 1;
    for (int seen = 1; seen < k; ++seen) {
        const std::size_t next = result.find(Nul, start);
        if (next == std::string_view::npos)
            return {};
        start = next + 1;
    }
    const std::size_t end = result.find(Nul, start);
    return folder
        + std::string(result.substr(start, end == std::string_view::npos ? end : end - start));
}

} // namespace canvasfall
