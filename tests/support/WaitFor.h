#pragma once

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace canvasfall {

// How long a test that starts real servers and programs waits for what it expects: long enough
// for a loaded machine and a sanitizer build, so that only a real fault runs out of it.
inline constexpr int WaitMs = 30000;

// Polls the condition until it holds or the time is up; true when it held.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = WaitMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace canvasfall
