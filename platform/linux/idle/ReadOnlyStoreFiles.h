#pragma once

#include "store/StoreFiles.h"

#include <set>
#include <string>

namespace canvasfall {

// The store's files for a program that only reads them, over the system's own calls: the idle
// watcher reads IdleMinutes and never writes a setting, so it needs neither Qt's files nor the
// writers' lock. A write through it fails and says so. Only a regular file is read, never waiting
// for a writer (see StoreFiles::read), and a file that is refused is said once on the error
// output. It is used by the watcher's one thread.
class ReadOnlyStoreFiles final : public StoreFiles {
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
    std::string refused(const std::filesystem::path& path, const std::string& reason) const;

    mutable std::set<std::string> m_said;
};

} // namespace canvasfall
