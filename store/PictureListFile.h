#pragma once

#include "StoreFiles.h"
#include "WriteResult.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace canvasfall {

// The picture list: one picture path a line, each between double quotes, lines ending in CR LF,
// UTF-8 text. An empty list is an empty file. An entry keeps the bytes it has in the file even
// when they are not UTF-8, so that it is found on disk and written back unchanged.
class PictureListFile {
public:
    static constexpr int MaximumEntries = 32767;

    PictureListFile(StoreFiles& files, std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }
    StoreFiles& files() const { return m_files; }

    // The entries of the file in file order; a missing file (or a folder, or a hidden file)
    // reads as an empty list. When the file exists but cannot be read, or holds more entries
    // than a list can, error (if given) receives the reason, and what could be read (at most
    // MaximumEntries) is returned: a writer must then not replace the file, or the pictures it
    // could not read would be lost.
    std::vector<std::string> read(std::string* error = nullptr) const;

    // Replaces the file atomically under its lock, creating its folder when missing. A path the
    // format cannot hold (a double quote, CR or LF in it) is refused, and a write that fails
    // leaves the old file whole; either way the reason is returned.
    WriteResult write(const std::vector<std::string>& entries);

    // Every entry of content by the field rules (see PictureListParser).
    static std::vector<std::string> parse(std::string_view content);

    // The file's content for these entries.
    static std::string format(const std::vector<std::string>& entries);

private:
    StoreFiles& m_files;
    std::filesystem::path m_path;
};

} // namespace canvasfall
