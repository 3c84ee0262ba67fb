#pragma once

#include "store/WriteResult.h"

#include <QString>
#include <functional>

// What a write reported in a child process: whether it succeeded, and its reason if not.
struct LimitedWriteOutcome {
    bool succeeded = false;
    QString reason;
};

// Runs write in a child process whose files cannot grow past limitBytes, as on a disk that is
// nearly full: a write past the limit writes what fits and then fails (SIGXFSZ is ignored, so the
// system reports "File too large" instead of ending the process).
LimitedWriteOutcome writeUnderSizeLimit(
    long limitBytes, const std::function<canvasfall::WriteResult()>& write);
