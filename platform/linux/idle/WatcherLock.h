#pragma once

#include <filesystem>
#include <string>

namespace canvasfall {

// Tells whether another idle watcher runs for the same person: the first takes a lock on a file
// in the person's runtime folder and holds it until it ends. The kernel lets go of it when the
// holder dies, however it dies, so no lock is ever left behind.
//
// The folder may hold anything by the time the watcher looks: a link placed there to make the
// watcher overwrite another file, a FIFO, someone else's file when it runs as root. The lock is
// opened without following a link and without waiting, and written only when it is a regular
// file of this user's that the watcher holds.
class WatcherLock {
public:
    enum class Outcome {
        Acquired,
        HeldByAnother, // another watcher holds it
        Failed, // the file cannot be made or locked; failure() says why
    };

    explicit WatcherLock(std::filesystem::path filePath);
    ~WatcherLock();
    WatcherLock(const WatcherLock&) = delete;
    WatcherLock& operator=(const WatcherLock&) = delete;

    Outcome tryAcquire();
    // Why the lock could not be taken: the path and the system's reason.
    const std::string& failure() const { return m_failure; }
    const std::filesystem::path& filePath() const { return m_filePath; }

    // $XDG_RUNTIME_DIR/canvasfall-idle.lock, or in the settings folder when there is no runtime
    // folder.
    static std::filesystem::path defaultPath();

private:
    Outcome fail(const std::string& why);

    std::filesystem::path m_filePath;
    int m_file = -1;
    std::string m_failure;
};

} // namespace canvasfall
