#include "ListEntryPath.h"

#include <type_traits>

namespace canvasfall {

namespace fs = std::filesystem;

namespace {

// The system's own form of a path picks the overload: an if constexpr outside a template would
// compile both branches, and each fails to compile on the other system.
[[maybe_unused]] std::string utf8Of(const std::string& native)
{
    return native;
}

[[maybe_unused]] std::string utf8Of(const std::wstring& native)
{
    const std::u8string text = fs::path(native).u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

fs::path ListEntryPath::pathOf(const std::string& entry)
{
    if constexpr (std::is_same_v<fs::path::value_type, char>)
        return fs::path(entry);
    else
        return fs::path(std::u8string(entry.begin(), entry.end()));
}

std::string ListEntryPath::entryOf(const fs::path& path)
{
    return utf8Of(path.native());
}

} // namespace canvasfall
