#pragma once

#include "PictureListFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace canvasfall {

class StoreFiles;

// The folders below the list's folders that the person left out of the run: one folder a line,
// in the picture list's format and encoding (see PictureListFile), in a file of its own beside
// the list, so that the list file keeps the format earlier versions read. Folders are list
// entries: UTF-8 text, or the bytes the system names them by.
class ExcludedFoldersFile {
public:
    static constexpr const char* FileName = "Excluded.txt";

    ExcludedFoldersFile(StoreFiles& files, std::filesystem::path path);
    // The file of the folders excluded from that list, in the list's folder.
    static ExcludedFoldersFile besideList(const PictureListFile& list);

    const std::filesystem::path& path() const { return m_file.path(); }

    // The folders in file order; a missing file excludes nothing. A file that cannot be read
    // whole, or that holds a line that is no absolute path (a file damaged or written by
    // something else), is ignored: it excludes nothing, and problem (if given) receives one line
    // that says why, for the error output. Nothing about it stops a run.
    std::vector<std::string> read(std::string* problem = nullptr) const;

    // Replaces the file atomically under its lock, as the list is written; an empty set of
    // folders is an empty file. A folder the format cannot hold is refused with the reason.
    WriteResult write(const std::vector<std::string>& folders);

private:
    PictureListFile m_file;
};

} // namespace canvasfall
