#pragma once

#include "PictureFolders.h"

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
        // One line each for the error output: folders that could not be read, and a list that
        // stopped at the maximum number of pictures.
        std::vector<std::string> problems;
    };

    static Result expand(const std::vector<std::string>& entries, const PictureFolders& folders);
};

} // namespace canvasfall
