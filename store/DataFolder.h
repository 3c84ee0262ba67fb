#pragma once

#include "ExcludedFoldersFile.h"
#include "PictureListFile.h"

#include <filesystem>
#include <string_view>

namespace canvasfall {

class StoreFiles;

// Where the user's picture list, default picture and songs live, and where the installed,
// read-only defaults are found when the user's folder lacks one of them. Which folders these are
// is the platform's choice.
class DataFolder {
public:
    DataFolder(
        StoreFiles& files, std::filesystem::path userFolder, std::filesystem::path sharedFolder);

    const std::filesystem::path& path() const { return m_userFolder; }
    const std::filesystem::path& sharedPath() const { return m_sharedFolder; }

    std::filesystem::path
    listFile() const; // "List.txt" in the user's folder, whether or not it exists
    PictureListFile pictureList() const; // the list in listFile()
    // "Excluded.txt" beside the list: the folders below the list's that the run leaves out.
    ExcludedFoldersFile excludedFolders() const;
    std::filesystem::path defaultPicture() const; // "default.jpg"
    std::filesystem::path previewPicture() const; // "preview.png"
    std::filesystem::path songFile(int song) const; // "1.mid" .. "10.mid"

    // The user's copy of a file when it exists, else the installed one, else the user's path.
    std::filesystem::path resolve(std::string_view fileName) const;

private:
    StoreFiles* m_files;
    std::filesystem::path m_userFolder;
    std::filesystem::path m_sharedFolder;
};

} // namespace canvasfall
