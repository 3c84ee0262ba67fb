#include "WatcherLock.h"

#include "WatcherFiles.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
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

bool WatcherLock::tryAcquire()
{
    if (m_file >= 0)
        return true;
    std::error_code ignored;
    std::filesystem::create_directories(m_filePath.parent_path(), ignored);
    // Close-on-exec: a run the watcher starts must not hold the lock after the watcher is gone.
    const int file = open(m_filePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        close(file);
        return false;
    }
    m_file = file;
    // Who holds it, for a person who looks.
    const std::string holder = std::to_string(getpid()) + "\n";
    [[maybe_unused]] const bool noted = ftruncate(file, 0) == 0
        && write(file, holder.data(), holder.size()) == static_cast<ssize_t>(holder.size());
    return true;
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
