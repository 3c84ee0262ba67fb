#pragma once

#include "InstanceLock.h"

#include <QString>

namespace canvasfall {

// Chooses the one process that plays music when a host starts one process per monitor: the
// first to take a per-user lock plays, and holds the lock for its whole run, so the songs sound
// once and not once per screen. The lock is freed when its holder ends, however it ends.
class MusicElection {
public:
    explicit MusicElection(const QString& lockFilePath = defaultPath());

    // True when this process plays; asks again after a loss, so a later process can take over
    // from one that has ended.
    bool won();
    // Lets another process play, for an end that skips destructors.
    void resign() { m_lock.release(); }

    // Next to the instance lock: $XDG_RUNTIME_DIR/canvasfall-music.lock or the settings folder.
    static QString defaultPath();

private:
    InstanceLock m_lock;
};

} // namespace canvasfall
