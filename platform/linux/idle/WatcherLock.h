#pragma once

#include <filesystem>

namespace canvasfall {

// Tells whether another idle watcher runs for the same person: the first takes a lock on a file
// in the person's runtime folder and holds it until it ends. The kernel lets go of it when the
// holder dies, however it dies, so no lock is ever left behind.
class WatcherLock {
public:
    explicit WatcherLock(std::filesystem::path filePath);
    ~WatcherLock();
    WatcherLock(const WatcherLock&) = delete;
    WatcherLock& operator=(const WatcherLock&) = delete;

    // Takes the lock; false when another watcher holds it.
    bool tryAcquire();

    // $XDG_RUNTIME_DIR/canvasfall-idle.lock, or in the settings folder when there is no runtime
    // folder.
    static std::filesystem::path defaultPath();

private:
    std::filesystem::path m_filePath;
    int m_file = -1;
};

} // namespace canvasfall
