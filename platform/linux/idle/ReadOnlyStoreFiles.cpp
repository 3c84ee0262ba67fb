/*
 * Gives the settings store read-only access to files: it checks whether a file is visible, reports
 * a file's identity and times, and streams its content in pieces to a callback. Anything that is
 * not a regular file, or is larger than MaximumFileBytes, is refused. Each refusal reason is
 * printed on the error output once per path and reason. Locked sections and replacements always
 * fail, since this side never writes.
 */
#include "ReadOnlyStoreFiles.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace canvasfall {

namespace {

// Bytes asked for per read() call; each chunk goes to the piece callback as it arrives.
constexpr std::size_t ReadPieceBytes = 16 * 1024;

// Turns a non-regular file's mode into the reason used in read's refusal.
std::string fileKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a regular file";
    return "not a regular file";
}

// Joins a stat timestamp's seconds and nanoseconds into one duration since the epoch.
std::chrono::nanoseconds sinceEpoch(const timespec& time)
{
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

} // namespace

// stat follows symbolic links, so a link to a regular file counts; a name starting with a dot does
// not.
bool ReadOnlyStoreFiles::isVisibleFile(const std::filesystem::path& path) const
{
    struct stat status { };
    const std::string name = path.filename().string();
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && !name.empty()
        && name.front() != '.';
}

// A failed stat gives a default FileVersion; otherwise it carries device, inode, size,
// modification and status-change times.
FileVersion ReadOnlyStoreFiles::version(const std::filesystem::path& path) const
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return { true, status.st_dev, status.st_ino, static_cast<std::uint64_t>(status.st_size),
        sinceEpoch(status.st_mtim), sinceEpoch(status.st_ctim) };
}

std::optional<std::string> ReadOnlyStoreFiles::read(
    const std::filesystem::path& path, const Piece& piece) const
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer, where no signal is read; for a
    // regular file it changes nothing.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0) {
        // A missing file, or a missing folder on its way, is no error: nullopt, with nothing said.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        return refused(path, std::strerror(errno));
    }
    struct stat status { };
    std::optional<std::string> problem;
    // fstat checks the descriptor just opened, so the checks apply to the very file that is then
    // read. Sizes are given in whole MiB rounded down: for example, 3,500,000 bytes >> 20 gives 3.
    if (::fstat(file, &status) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        problem = fileKind(status.st_mode);
    else if (static_cast<std::uint64_t>(status.st_size) > MaximumFileBytes)
        problem = "it is " + std::to_string(status.st_size >> 20) + " MiB, more than the "
            + std::to_string(MaximumFileBytes >> 20) + " MiB such a file may have";
    if (problem) {
        ::close(file);
        return refused(path, *problem);
    }
    std::array<char, ReadPieceBytes> buffer;
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(file, buffer.data(), buffer.size());
        // Interrupted by a signal before anything was read, so it reads again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            problem = std::strerror(errno);
        // 0 is the end of the file; a negative result has already set problem.
        if (got <= 0)
            break;
        // A file that keeps growing while it is read is cut off where a damaged one would be.
        total += static_cast<std::uint64_t>(got);
        // total counts every byte so far, so the chunk that crosses the limit is not passed on.
        if (total > MaximumFileBytes) {
            problem = "it grew past " + std::to_string(MaximumFileBytes >> 20)
                + " MiB while it was read";
            break;
        }
        piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    ::close(file);
    // nullopt on success, with the content already delivered in pieces. On failure the reason is
    // returned, and pieces read before it have still reached the callback.
    return problem ? refused(path, *problem) : problem;
}

// The key joins path and reason with a newline, so another reason for this path, or this reason
// for another path, is printed again.
std::string ReadOnlyStoreFiles::refused(
    const std::filesystem::path& path, const std::string& reason) const
{
    // The setting is read again whenever the file may have changed: the reason is said on the
    // error output once, not at every read.
    if (m_said.insert(path.native() + '\n' + reason).second)
        std::fprintf(
            stderr, "canvasfall --idle: could not read %s: %s\n", path.c_str(), reason.c_str());
    return reason;
}

WriteResult ReadOnlyStoreFiles::withLock(
    const std::filesystem::path& path, const std::function<WriteResult()>&)
{
    // Always fails without running the callback.
    return WriteResult::failure(path.string() + " is only read here");
}

// Refuses every write as well, leaving the file as it is.
WriteResult ReadOnlyStoreFiles::replace(const std::filesystem::path& path, std::string_view)
{
    return WriteResult::failure(path.string() + " is only read here");
}

} // namespace canvasfall
