#pragma once

#include <QByteArray>
#include <QString>

namespace canvasfall {

// A per-user lock that tells whether another instance of the program is running. The first
// instance takes the lock and holds it until it ends; a later one finds it taken.
//
// The lock is a lock of the system (flock) on the lock file, which dies with its holder however
// it ends: a lock file left behind, empty (a kill between creating and locking it), naming a
// process that is gone, or of any age, is no one's and is taken over, as is one its owner may not
// open. The file is opened without
// following a link and never written to, so that nothing another program keeps there is changed.
class InstanceLock {
public:
    enum class Attempt {
        Taken, // this instance holds the lock
        HeldElsewhere, // another running instance holds it
        Failed, // it could not be taken, for the reason in problem()
    };

    explicit InstanceLock(const QString& lockFilePath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Tries to take the lock, without waiting; asking again while it is held keeps it.
    Attempt tryAcquire();
    bool held() const { return m_descriptor >= 0; }
    // Why the last attempt did not take the lock, for a person to read.
    const QString& problem() const { return m_problem; }
    const QString& path() const { return m_path; }
    // Gives the lock back before the process ends, for an end that skips destructors.
    void release();

    // $XDG_RUNTIME_DIR/canvasfall.lock, or the settings folder when there is no runtime folder.
    static QString defaultPath();

private:
    Attempt fail(int error);
    Attempt refuse(const QString& what);
    static bool removeUnreadableLeftover(const QByteArray& path);

    QString m_path;
    QString m_problem;
    int m_descriptor = -1;
};

} // namespace canvasfall
