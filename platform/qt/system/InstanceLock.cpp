#include "InstanceLock.h"

#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace canvasfall {

InstanceLock::InstanceLock(const QString& lockFilePath)
    : m_lock(std::make_unique<QLockFile>(lockFilePath))
{
    // A held lock never goes stale by age: only the death of its holder frees it.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryAcquire()
{
    if (m_lock->isLocked())
        return true;
    QDir().mkpath(QFileInfo(m_lock->fileName()).absolutePath());
    return m_lock->tryLock(0);
}

bool InstanceLock::held() const
{
    return m_lock->isLocked();
}

void InstanceLock::release()
{
    if (m_lock->isLocked())
        m_lock->unlock();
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
