#pragma once

#include "store/StoreFiles.h"

namespace canvasfall {

// The store's files on Linux, through Qt: reads with QFile, the lock with QLockFile (see
// FileLock) and replacements with QSaveFile and a checked fsync (see replaceFile). Hidden files
// are those whose name starts with a dot.
class QtStoreFiles final : public StoreFiles {
public:
    bool isVisibleFile(const std::filesystem::path& path) const override;
    FileVersion version(const std::filesystem::path& path) const override;
    std::optional<std::string> read(
        const std::filesystem::path& path, const Piece& piece) const override;
    WriteResult withLock(
        const std::filesystem::path& path, const std::function<WriteResult()>& work) override;
    WriteResult replace(const std::filesystem::path& path, std::string_view content) override;
};

} // namespace canvasfall
