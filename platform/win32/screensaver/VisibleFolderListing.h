#pragma once

#include <filesystem>
#include <system_error>
#include <vector>

namespace canvasfall::win32 {

// What a folder holds as the folder walk should see it on Windows: the system's listing without
// the entries marked hidden. Windows hides by an attribute rather than by a leading dot, and what
// it hides (a folder of an application's thumbnails, a backup tool's) is no picture of the
// person's own, as Explorer does not show it either.
class VisibleFolderListing {
public:
    // A PictureFolders::Listing.
    static std::vector<std::filesystem::directory_entry> list(
        const std::filesystem::path& folder, std::error_code& error);
};

} // namespace canvasfall::win32
