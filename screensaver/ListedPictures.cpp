#include "ListedPictures.h"

#include "store/ListEntryPath.h"

namespace canvasfall {

namespace fs = std::filesystem;

ListedPictures::Result ListedPictures::expand(
    const std::vector<std::string>& entries, const PictureFolders& folders)
{
    std::vector<fs::path> paths;
    paths.reserve(entries.size());
    for (const std::string& entry : entries)
        paths.push_back(ListEntryPath::pathOf(entry));
    const PictureFolders::Result walked = folders.expand(paths);

    Result result;
    result.entries.reserve(walked.pictures.size());
    for (const fs::path& picture : walked.pictures)
        result.entries.push_back(ListEntryPath::entryOf(picture));
    for (const PictureFolders::Problem& problem : walked.problems)
        result.problems.push_back("cannot read the folder " + ListEntryPath::entryOf(problem.folder)
            + ": " + problem.reason);
    if (walked.stoppedAtMaximum)
        result.problems.push_back("the picture list names more than "
            + std::to_string(walked.pictures.size()) + " pictures; only the first "
            + std::to_string(walked.pictures.size()) + " are shown");
    return result;
}

} // namespace canvasfall
