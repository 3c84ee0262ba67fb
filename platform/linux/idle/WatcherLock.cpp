#include "WatcherLock.h"

#include "WatcherFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace canvasfall {

WatcherLock::WatcherLock(std::filesystem::path filePath)
    : m_filePath(std::move(filePath))
{
}

WatcherLock::~WatcherLock()
{
    if (m_file >= 0)
        close(m_file);
}

WatcherLock::Outcome WatcherLock::tryAcquire()
{
    if (m_file >= 0)
        return Outcome::Acquired;
    // A folder that cannot be made shows in the open's own reason.
    std::error_code ignored;
    std::filesystem::create_directories(m_filePath.parent_path(), ignored);
    // Close-on-exec: a run the watcher starts must not hold the lock after the watcher is gone.
    // No O_TRUNC: until the lock is ours, the file may be another watcher's, or not a lock.
    const int file = open(m_filePath.c_str(),
        O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (file < 0) {
        const int error = errno;
        return fail(error == ELOOP ? "it is a symbolic link, which the watcher does not follow"
                                   : std::strerror(error));
    }
    struct stat status { };
    if (fstat(file, &status) != 0) {
        const int error = errno;
        close(file);
        return fail(std::strerror(error));
    }
    if (!S_ISREG(status.st_mode)) {
        close(file);
        return fail("it is not a regular file");
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(file);
        if (error == EWOULDBLOCK)
            return Outcome::HeldByAnother;
        return fail(std::strerror(error));
    }
    m_file = file;
    // Who holds it, for a person who looks; never into a file of someone else's.
    if (status.st_uid == geteuid()) {
        const std::string holder = std::to_string(getpid()) + "\n";
        [[maybe_unused]] const bool noted = ftruncate(file, 0) == 0
            && write(file, holder.data(), holder.size()) == static_cast<ssize_t>(holder.size());
    }
    return Outcome::Acquired;
}

WatcherLock::Outcome WatcherLock::fail(const std::string& why)
{
    m_failure = m_filePath.string() + ": " + why;
    return Outcome::Failed;
}

std::filesystem::path WatcherLock::defaultPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    const std::filesystem::path folder
        = runtime && *runtime && std::filesystem::is_directory(runtime, ignored)
        ? std::filesystem::path(runtime)
        : settingsFilePath().parent_path();
    return folder / "canvasfall-idle.lock";
}

} // namespace canvasfall
