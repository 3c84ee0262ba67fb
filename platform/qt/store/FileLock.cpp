#include "FileLock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/stat.h>

namespace canvasfall {

namespace {

constexpr std::chrono::milliseconds WaitForHolder { 5000 };

// QLockFile sees at once that a lock names a process that no longer runs, but an empty or
// unreadable lock only by its age. A writer holds its lock with a lock of the system (flock)
// from an instant after creating it, and QLockFile never removes a lock that is held that way,
// however old; so the age only has to cover that instant, not the 30 s QLockFile assumes.
constexpr std::chrono::milliseconds LeftoverAge { 1000 };

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

WriteResult failure(const QString& reason)
{
    return WriteResult::failure(reason.toStdString());
}

} // namespace

FileLock::FileLock(const QString& lockedFile)
    : m_lockedFile(lockedFile)
    , m_lock(lockedFile + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(LeftoverAge);
}

WriteResult FileLock::acquire()
{
    const QString lockPath = m_lockedFile + QStringLiteral(".lock");
    // QLockFile reads a lock it finds to see whether its owner lives: a FIFO there would make it
    // wait for a writer, and a link to a device would be read without end. Every lock it makes
    // is a regular file, so anything else is not one of ours, and is left to its owner.
    struct stat status { };
    if (::lstat(QFile::encodeName(lockPath).constData(), &status) == 0
        && !S_ISREG(status.st_mode)) {
        return failure(
            QStringLiteral(
                "The lock file %1 is not a regular file (%2): remove it to save settings")
                .arg(lockPath,
                    S_ISLNK(status.st_mode)        ? QStringLiteral("it is a symbolic link")
                        : S_ISFIFO(status.st_mode) ? QStringLiteral("it is a FIFO")
                                                   : QStringLiteral("it is a folder or device")));
    }
    removeUnreadableLeftover();
    if (m_lock.tryLock(WaitForHolder))
        return WriteResult::success();
    const int error = errno;
    switch (m_lock.error()) {
    case QLockFile::LockFailedError:
        return failure(
            QStringLiteral("%1 is locked by another program that is writing it (its lock is %2)")
                .arg(m_lockedFile, lockPath));
    case QLockFile::PermissionError:
        return failure(QStringLiteral("Could not create the lock file %1: %2")
                           .arg(lockPath, systemReason(EACCES)));
    default:
        // QLockFile does not keep the system's reason (a full disk, most often), but errno does.
        return failure(QStringLiteral("Could not create the lock file %1: %2")
                           .arg(lockPath, systemReason(error)));
    }
}

void FileLock::removeUnreadableLeftover()
{
    // QLockFile can neither read nor take over a lock it may not open. Every lock it makes can be
    // opened by its owner, so such a lock is not one a running writer of ours holds.
    const QString lockPath = m_lockedFile + QStringLiteral(".lock");
    const QFileInfo info(lockPath);
    if (!info.isFile() || info.isSymLink())
        return;
    QFile lock(lockPath);
    if (lock.open(QIODevice::ReadWrite))
        return;
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    if (age > LeftoverAge.count())
        QFile::remove(lockPath);
}

} // namespace canvasfall
