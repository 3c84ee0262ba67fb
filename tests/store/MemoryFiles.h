#pragma once

#include "store/StoreFiles.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace canvasfall::testing {

// The store's files held in memory, for the tests of the rules above them. Reads come in pieces
// of a few bytes, so every reader must join them; replacements happen only under the lock.
class MemoryFiles final : public StoreFiles {
public:
    // The content of a file; nothing when it is missing.
    std::optional<std::string> content(const std::filesystem::path& path) const;
    // Puts a file in place as another program would, without the lock, age ago.
    void put(const std::filesystem::path& path, std::string content,
        std::chrono::seconds age = std::chrono::seconds(0));
    // Puts a file in place keeping the version it had, as a file system with a coarse clock
    // stamps two changes close together.
    void putKeepingVersion(const std::filesystem::path& path, std::string content);

    // The files whose reads fail part-way, and the reason every replacement fails with.
    std::set<std::filesystem::path> unreadable;
    std::optional<std::string> writeFailure;
    // How many reads there have been, of any file.
    mutable int reads = 0;

    bool isVisibleFile(const std::filesystem::path& path) const override;
    FileVersion version(const std::filesystem::path& path) const override;
    std::optional<std::string> read(
        const std::filesystem::path& path, const Piece& piece) const override;
    WriteResult withLock(
        const std::filesystem::path& path, const std::function<WriteResult()>& work) override;
    WriteResult replace(const std::filesystem::path& path, std::string_view content) override;

private:
    struct File {
        std::string content;
        FileVersion version;
    };

    std::map<std::filesystem::path, File> m_files;
    std::set<std::filesystem::path> m_locked;
    std::uint64_t m_nextIndex = 1;
};

} // namespace canvasfall::testing
