#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace canvasfall {

// A per-user lock that tells whether another instance of the program is running. The first
// instance takes the lock and holds it until it ends; a later one finds it taken. A lock left
// behind by a crashed instance is noticed as stale and taken over.
class InstanceLock {
public:
    explicit InstanceLock(const QString& lockFilePath);
    ~InstanceLock();

    // Tries to take the lock; false when another living instance holds it.
    bool tryAcquire();
    bool held() const;
    // Gives the lock back before the process ends, for an end that skips destructors.
    void release();

    // $XDG_RUNTIME_DIR/canvasfall.lock, or the settings folder when there is no runtime folder.
    static QString defaultPath();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace canvasfall
