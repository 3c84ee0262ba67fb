#include "VisibleFolderListing.h"

#include "screensaver/PictureFolders.h"

#include <algorithm>
#include <windows.h>

namespace canvasfall::win32 {

std::vector<std::filesystem::directory_entry> VisibleFolderListing::list(
    const std::filesystem::path& folder, std::error_code& error)
{
    std::vector<std::filesystem::directory_entry> entries
        = PictureFolders::listFolder(folder, error);
    // An entry whose attributes cannot be read is kept: the walk then judges it as it would.
    std::erase_if(entries, [](const std::filesystem::directory_entry& entry) {
        const DWORD attributes = GetFileAttributesW(entry.path().c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    });
    return entries;
}

} // namespace canvasfall::win32
