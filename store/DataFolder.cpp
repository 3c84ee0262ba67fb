/*
 * Maps the fixed file names of the stored data to paths, preferring the user's folder and then the
 * shared one. Existence is checked through the StoreFiles given at construction, which is not
 * owned and must outlive this object.
 */
#include "DataFolder.h"

#include "StoreFiles.h"

#include <string>

namespace canvasfall {

DataFolder::DataFolder(
    StoreFiles& files, std::filesystem::path userFolder, std::filesystem::path sharedFolder)
    : m_files(&files)
    , m_userFolder(std::move(userFolder))
    , m_sharedFolder(std::move(sharedFolder))
{
}

std::filesystem::path DataFolder::listFile() const
{
    return m_userFolder / "List.txt";
}

PictureListFile DataFolder::pictureList() const
{
    return PictureListFile(*m_files, listFile());
}

ExcludedFoldersFile DataFolder::excludedFolders() const
{
    return ExcludedFoldersFile::besideList(pictureList());
}

std::filesystem::path DataFolder::defaultPicture() const
{
    return resolve("default.jpg");
}

std::filesystem::path DataFolder::previewPicture() const
{
    return resolve("preview.png");
}

std::filesystem::path DataFolder::songFile(int song) const
{
    // For example, song 3 resolves "3.mid".
    return resolve(std::to_string(song) + ".mid");
}

std::filesystem::path DataFolder::resolve(std::string_view fileName) const
{
    std::filesystem::path user = m_userFolder / fileName;
    if (m_files->isVisibleFile(user))
        return user;
    // An empty shared folder is skipped. Otherwise "/" would yield the bare file name, a path
    // relative to the working directory.
    if (!m_sharedFolder.empty()) {
        std::filesystem::path shared = m_sharedFolder / fileName;
        if (m_files->isVisibleFile(shared))
            return shared;
    }
    // When neither copy exists, the path in the user's folder is still returned, so callers always
    // get somewhere to look or report.
    return user;
}

} // namespace canvasfall
