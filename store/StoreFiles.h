#pragma once

#include "WriteResult.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace canvasfall {

// What identifies one version of a file on disk: a file that is replaced, grows or is touched
// gets another one.
struct FileVersion {
    bool exists = false;
    std::uint64_t volume = 0; // the device, or the volume's serial number
    std::uint64_t index = 0; // the inode, or the file's index on its volume
    std::uint64_t size = 0;
    // Since the epoch of std::chrono::system_clock. "changed" is the time of the last change of
    // the file or its attributes, stamped by the system's clock even when "modified" is set back.
    std::chrono::nanoseconds modified { 0 };
    std::chrono::nanoseconds changed { 0 };

    bool operator==(const FileVersion&) const = default;
};

// The files of the store as a platform reaches them: reading in pieces, replacing a file in one
// step, and the lock that keeps two writers of one file apart. Paths are native; every reason
// returned is in the system's words, for a person to read.
class StoreFiles {
public:
    using Piece = std::function<void(std::string_view bytes)>;

    // The most a file of the store may hold to be read at all. A full picture list of the longest
    // paths Linux allows is 32767 x 4100 bytes, about 134 MB, and a settings file is a few
    // hundred bytes; far above both, the bound only keeps a damaged or hostile file (a sparse
    // file of a terabyte) from taking the memory and the time of a run.
    static constexpr std::uint64_t MaximumFileBytes = std::uint64_t { 256 } << 20;

    virtual ~StoreFiles() = default;

    // True when path names an ordinary file a person sees: a folder or a hidden file counts as
    // missing.
    virtual bool isVisibleFile(const std::filesystem::path& path) const = 0;

    virtual FileVersion version(const std::filesystem::path& path) const = 0;

    // Hands the file's bytes to piece in order, a piece at a time, so a file of any size can be
    // read with little memory. A missing file hands nothing and is no problem; otherwise the
    // reason the file could not be read whole, after the pieces that could. Only a regular file
    // of at most MaximumFileBytes is read, and the read never waits for a writer: anything else
    // (a FIFO, a device, a folder) hands nothing and says what it is.
    virtual std::optional<std::string> read(
        const std::filesystem::path& path, const Piece& piece) const = 0;

    // Runs work while holding the lock of path, a lock every writer of ours takes, and returns
    // what work returns; or, without running it, why the lock could not be had. The folder that
    // holds path is created first when it is missing. A lock left by a writer that is gone is
    // taken over; one a running writer holds is waited for a few seconds.
    virtual WriteResult withLock(
        const std::filesystem::path& path, const std::function<WriteResult()>& work)
        = 0;

    // Replaces the file at path by content in one step: a reader sees the old file or the new
    // one, never a mix, and a write that fails in any way (a full disk, an error on the way to
    // the disk) leaves the old file whole and says why. The caller holds the file's lock.
    virtual WriteResult replace(const std::filesystem::path& path, std::string_view content) = 0;
};

} // namespace canvasfall
