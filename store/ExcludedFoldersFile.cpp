#include "ExcludedFoldersFile.h"

#include "ListEntryPath.h"
#include "Translation.h"

#include <algorithm>
#include <exception>
#include <string>

namespace canvasfall {

ExcludedFoldersFile::ExcludedFoldersFile(StoreFiles& files, std::filesystem::path path)
    : m_file(files, std::move(path))
{
}

ExcludedFoldersFile ExcludedFoldersFile::besideList(const PictureListFile& list)
{
    return ExcludedFoldersFile(list.files(), list.path().parent_path() / FileName);
}

std::vector<std::string> ExcludedFoldersFile::read(std::string* problem) const
{
    std::string error;
    std::vector<std::string> folders = m_file.read(&error);
    // A line that is no absolute path cannot be a folder the dialog wrote; what else the file
    // holds is then not to be trusted either.
    const auto damaged
        = std::find_if(folders.begin(), folders.end(), [](const std::string& folder) {
              // On Windows a path must be text: bytes that are not UTF-8 are no folder either.
              try {
                  return !ListEntryPath::pathOf(folder).is_absolute();
              } catch (const std::exception&) {
                  return true;
              }
          });
    if (error.empty() && damaged != folders.end())
        error = withValues(
            translate("ExcludedFoldersFile", "%1 is damaged: its entry %2 is not a folder"),
            { path().string(), std::to_string(damaged - folders.begin() + 1) });
    if (error.empty())
        return folders;
    if (problem)
        *problem = withValues(
            translate("ExcludedFoldersFile", "ignoring the excluded folders: %1"), { error });
    return {};
}

WriteResult ExcludedFoldersFile::write(const std::vector<std::string>& folders)
{
    return m_file.write(folders);
}

} // namespace canvasfall
