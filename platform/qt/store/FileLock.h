#pragma once

#include "store/WriteResult.h"

#include <QLockFile>
#include <QString>

namespace canvasfall {

// The lock that keeps two writers of one file apart, over QLockFile: the screensaver and the
// dialog are separate processes, and each rewrites the whole file. The lock is the file's path with
// ".lock" added; it is held from acquire() until this object goes.
//
// A lock left behind by a writer that is gone (killed while it wrote, or between creating the
// lock and filling it in) is taken over at once. A lock held by a running writer makes acquire()
// wait a few seconds for it, and then give up with the reason.
class FileLock {
public:
    explicit FileLock(const QString& lockedFile);

    WriteResult acquire();

private:
    void removeUnreadableLeftover();

    QString m_lockedFile;
    QLockFile m_lock;
};

} // namespace canvasfall
