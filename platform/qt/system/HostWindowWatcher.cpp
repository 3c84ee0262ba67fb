/*
 * Polls the host window's size on a timer started at construction. It emits resized when the size
 * differs from the last one, and stops and emits gone once no size comes.
 */
#include "HostWindowWatcher.h"

namespace canvasfall {

HostWindowWatcher::HostWindowWatcher(
    X11HostWindow window, std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent)
    , m_window(window)
{
    // A window already gone leaves this empty.
    if (const std::optional<QSize> size = m_window.size())
        m_lastSize = *size;
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &HostWindowWatcher::look);
    m_timer.start();
}

void HostWindowWatcher::look()
{
    const std::optional<QSize> size = m_window.size();
    if (!size) {
        m_timer.stop();
        emit gone();
        return;
    }
    if (*size != m_lastSize) {
        m_lastSize = *size;
        emit resized(*size);
    }
}

} // namespace canvasfall
