#pragma once

#include "store/StoreFiles.h"

namespace canvasfall {

// The store's files for a program that only reads them, over the system's own calls: the idle
// watcher reads IdleMinutes and never writes a setting, so it needs neither Qt's files nor the
// writers' lock. A write through it fails and says so.
class ReadOnlyStoreFiles final : public StoreFiles {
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
