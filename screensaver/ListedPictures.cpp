/*
 * Turns the picture list's UTF-8 entries into paths, has PictureFolders walk them, and turns the
 * pictures it finds back into entries. Walk problems become lines for the error output. exclude
 * passes the exclusion file's folders to a PictureFolders, and expand walks the listed paths with
 * one.
 */
#include "ListedPictures.h"

#include "ProblemLines.h"
#include "store/ListEntryPath.h"
#include "store/Translation.h"

#include <utility>

namespace canvasfall {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> entriesOf(const std::vector<fs::path>& paths)
{
    std::vector<std::string> entries;
    entries.reserve(paths.size());
    for (const fs::path& path : paths)
        entries.push_back(ListEntryPath::entryOf(path));
    return entries;
}

} // namespace

std::string ListedPictures::exclude(PictureFolders& folders, const ExcludedFoldersFile& file)
{
    std::string problem;
    std::vector<fs::path> excluded;
    // The entries read are passed on even when read reports a problem, which is then returned to
    // the caller.
    for (const std::string& entry : file.read(&problem))
        excluded.push_back(ListEntryPath::pathOf(entry));
    folders.setExcludedFolders(std::move(excluded));
    return problem;
}

ListedPictures::Result ListedPictures::expand(const std::vector<std::string>& entries,
    const PictureFolders& folders, std::stop_token stop, const FilesKnown& filesKnown)
{
    std::vector<fs::path> paths;
    paths.reserve(entries.size());
    for (const std::string& entry : entries)
        paths.push_back(ListEntryPath::pathOf(entry));
    PictureFolders::FilesKnown files;
    // The adapter is made only when a callback was given, so an empty FilesKnown reaches the walk
    // empty.
    if (filesKnown)
        files = [&filesKnown](const std::vector<fs::path>& found) { filesKnown(entriesOf(found)); };
    const PictureFolders::Result walked = folders.expand(paths, std::move(stop), files);

    Result result;
    result.entries = entriesOf(walked.pictures);
    // ProblemLines writes the first folder problems by name through keep and counts the rest.
    // reportCount then adds one line with that count, using the singular or plural text.
    const ProblemLines::Reporter keep
        = [&result](const std::string& line) { result.problems.push_back(line); };
    ProblemLines folderProblems(keep);
    for (const PictureFolders::Problem& problem : walked.problems)
        folderProblems.add(withValues(translate("ListedPictures", "cannot read the folder %1: %2"),
            { ListEntryPath::entryOf(problem.folder), problem.reason }));
    folderProblems.reportCount(translate("ListedPictures", "%1 more folder cannot be read either"),
        translate("ListedPictures", "%1 more folders cannot be read either"));
    // The number of pictures the walk returned stands for the maximum in this message.
    if (walked.stoppedAtMaximum)
        result.problems.push_back(withValues(translate("ListedPictures",
                                                 "the picture list names more than %1 pictures; "
                                                 "only the first %1 are shown"),
            { std::to_string(walked.pictures.size()) }));
    return result;
}

} // namespace canvasfall
