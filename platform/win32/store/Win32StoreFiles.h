#pragma once

#include "store/StoreFiles.h"

namespace canvasfall::win32 {

// The store's files on a Windows file system. A file is replaced by writing its new content
// beside it and moving that over the old one, written through to the disk, and the lock is a
// file beside it opened for this process alone, which Windows lets go when the process ends.
class Win32StoreFiles final : public StoreFiles {
public:
    bool isVisibleFile(const std::filesystem::path& path) const override;
    FileVersion version(const std::filesystem::path& path) const override;
    std::optional<std::string> read(
        const std::filesystem::path& path, const Piece& piece) const override;
    WriteResult withLock(
        const std::filesystem::path& path, const std::function<WriteResult()>& work) override;
    WriteResult replace(const std::filesystem::path& path, std::string_view content) override;
};

} // namespace canvasfall::win32
