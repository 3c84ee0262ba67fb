#pragma once

#include <filesystem>
#include <string>

namespace canvasfall {

// A picture list entry's UTF-8 text as a path of the system, and back, without a detour through
// the system's 8-bit code page on Windows. On POSIX systems an entry is the path's own bytes,
// kept as they are even where they are not UTF-8.
class ListEntryPath {
public:
    static std::filesystem::path pathOf(const std::string& entry);
    static std::string entryOf(const std::filesystem::path& path);
};

} // namespace canvasfall
