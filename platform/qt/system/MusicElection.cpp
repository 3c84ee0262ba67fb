/*
 * Wraps an InstanceLock on its own music lock file, so winning the election simply means taking
 * that lock.
 */
#include "MusicElection.h"

#include <QFileInfo>

namespace canvasfall {

MusicElection::MusicElection(const QString& lockFilePath)
    : m_lock(lockFilePath)
{
}

bool MusicElection::won()
{
    return m_lock.tryAcquire() == InstanceLock::Attempt::Taken;
}

QString MusicElection::defaultPath()
{
    return QFileInfo(InstanceLock::defaultPath()).absolutePath()
        + QStringLiteral("/canvasfall-music.lock");
}

} // namespace canvasfall
