#include "InstanceLock.h"

#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/UserFolders.h"
#include "platform/qt/system/AppTranslations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace canvasfall {

namespace {

// A holder removes the file as it lets go; one that opened the file just before may then lock the
// removed file while a third creates a new one. The one that holds the file at the path wins.
constexpr int AttemptsAfterARemoval = 10;

bool sameFile(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

InstanceLock::InstanceLock(const QString& lockFilePath)
    : m_path(lockFilePath)
{
}

InstanceLock::~InstanceLock()
{
    release();
}

InstanceLock::Attempt InstanceLock::tryAcquire()
{
    if (held())
        return Attempt::Taken;
    m_problem.clear();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const QByteArray path = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < AttemptsAfterARemoval; ++attempt) {
        // O_NONBLOCK: a FIFO put in the lock's place must not make the open wait for a writer.
        const int descriptor = ::open(path.constData(),
            O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
        if (descriptor < 0 && errno == EACCES && removeUnreadableLeftover(path))
            continue;
        if (descriptor < 0 && errno == ELOOP)
            return refuse(translated("InstanceLock", "it is a symbolic link"));
        if (descriptor < 0)
            return fail(errno);
        struct stat opened { };
        if (::fstat(descriptor, &opened) != 0) {
            const int error = errno;
            ::close(descriptor);
            return fail(error);
        }
        if (!S_ISREG(opened.st_mode)) {
            ::close(descriptor);
            return refuse(translated("InstanceLock", "it is not a regular file"));
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error != EWOULDBLOCK)
                return fail(error);
            m_problem = translated("InstanceLock", "another instance is running (it holds %1)")
                            .arg(m_path);
            return Attempt::HeldElsewhere;
        }
        struct stat atPath { };
        if (::stat(path.constData(), &atPath) == 0 && sameFile(opened, atPath)) {
            m_descriptor = descriptor;
            return Attempt::Taken;
        }
        ::close(descriptor);
    }
    return fail(EAGAIN);
}

bool InstanceLock::removeUnreadableLeftover(const QByteArray& path)
{
    // Every lock file an instance makes can be opened by its owner, so an ordinary file of ours
    // that cannot be opened is no running instance's lock.
    struct stat status { };
    return ::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode)
        && status.st_uid == ::geteuid() && ::unlink(path.constData()) == 0;
}

InstanceLock::Attempt InstanceLock::refuse(const QString& what)
{
    // Not a file any instance makes: it is left to whoever put it there.
    m_problem
        = translated("InstanceLock", "could not take the lock %1: %2; remove it").arg(m_path, what);
    return Attempt::Failed;
}

InstanceLock::Attempt InstanceLock::fail(int error)
{
    m_problem = translated("InstanceLock", "could not take the lock %1: %2")
                    .arg(m_path, qt_error_string(error));
    return Attempt::Failed;
}

void InstanceLock::release()
{
    if (!held())
        return;
    // Removed while still held, so that no one takes the file that is going away.
    QFile::remove(m_path);
    ::close(m_descriptor);
    m_descriptor = -1;
}

QString InstanceLock::defaultPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = !runtime.isEmpty() && QFileInfo(runtime).isDir()
        ? runtime
        : QFileInfo(PathBytes::fromPath(UserFolders::settingsFile())).absolutePath();
    return folder + QStringLiteral("/canvasfall.lock");
}

} // namespace canvasfall
