#pragma once

#include "PictureFolders.h"
#include "store/ExcludedFoldersFile.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace canvasfall {

// The picture list as a run shows it, read once when the run starts: every entry that names a
// folder stands for the pictures in it and its subfolders. The entries are the list file's UTF-8
// texts; only names are read here, the pictures themselves as each is shown.
class ListedPictures {
public:
    struct Result {
        std::vector<std::string> entries;
        // One line each for the error output: folders that could not be read (the first few by
        // name, the others in a count), and a list that stopped at the maximum number of pictures.
        std::vector<std::string> problems;
    };

    // Told the list's entries that are not folders, in list order, before the folders are
    // walked; only when the list names both files and folders.
    using FilesKnown = std::function<void(std::vector<std::string> entries)>;

    // Has folders leave out the folders of the exclusion file. Returns the line for the error
    // output when the file is ignored (see ExcludedFoldersFile::read), else an empty text.
    static std::string exclude(PictureFolders& folders, const ExcludedFoldersFile& file);

    // Once stop is requested the walk ends at the next entry it reads.
    static Result expand(const std::vector<std::string>& entries, const PictureFolders& folders,
        std::stop_token stop = {}, const FilesKnown& filesKnown = {});
};

} // namespace canvasfall
