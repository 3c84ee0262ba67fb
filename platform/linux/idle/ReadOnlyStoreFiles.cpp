#include "ReadOnlyStoreFiles.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace canvasfall {

namespace {

constexpr std::size_t ReadPieceBytes = 16 * 1024;

std::chrono::nanoseconds sinceEpoch(const timespec& time)
{
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

} // namespace

bool ReadOnlyStoreFiles::isVisibleFile(const std::filesystem::path& path) const
{
    struct stat status { };
    const std::string name = path.filename().string();
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && !name.empty()
        && name.front() != '.';
}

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
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno == ENOENT ? std::nullopt : std::optional<std::string>(std::strerror(errno));
    std::array<char, ReadPieceBytes> buffer;
    std::optional<std::string> problem;
    for (;;) {
        const ssize_t got = ::read(file, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            problem = std::strerror(errno);
        if (got <= 0)
            break;
        piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    ::close(file);
    return problem;
}

WriteResult ReadOnlyStoreFiles::withLock(
    const std::filesystem::path& path, const std::function<WriteResult()>&)
{
    return WriteResult::failure(path.string() + " is only read here");
}

WriteResult ReadOnlyStoreFiles::replace(const std::filesystem::path& path, std::string_view)
{
    return WriteResult::failure(path.string() + " is only read here");
}

} // namespace canvasfall
