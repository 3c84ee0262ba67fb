#pragma once

#include "store/StoreFiles.h"

#include <QString>
#include <mutex>
#include <set>
#include <string>

namespace canvasfall {

// The store's files on Linux, through Qt: reads with QFile, the lock with QLockFile (see
// FileLock) and replacements through a temporary file of ours and a checked fsync (see
// replaceFile). Hidden files are those whose name starts with a dot. A file that is refused (see
// RegularFile) is said once on the error output.
class QtStoreFiles final : public StoreFiles {
public:
    bool isVisibleFile(const std::filesystem::path& path) const override;
    FileVersion version(const std::filesystem::path& path) const override;
    std::optional<std::string> read(
        const std::filesystem::path& path, const Piece& piece) const override;
    WriteResult withLock(
        const std::filesystem::path& path, const std::function<WriteResult()>& work) override;
    WriteResult replace(const std::filesystem::path& path, std::string_view content) override;

private:
    // The reason, said once for each file and reason.
    std::string refused(const std::filesystem::path& path, const QString& reason) const;

    mutable std::mutex m_saidMutex;
    mutable std::set<std::string> m_said;
};

} // namespace canvasfall
