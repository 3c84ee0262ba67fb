#pragma once

#include "X11HostWindow.h"

#include <QObject>
#include <QSize>
#include <QTimer>
#include <chrono>

namespace canvasfall {

// Watches a host's window, since X sends a program no event when another program's window
// changes size or is destroyed: it asks a few times a second and reports what changed.
class HostWindowWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds DefaultInterval { 250 };

    explicit HostWindowWatcher(X11HostWindow window,
        std::chrono::milliseconds interval = DefaultInterval, QObject* parent = nullptr);

    // The size at the last look; empty before the first.
    QSize lastSize() const { return m_lastSize; }

signals:
    void resized(QSize size);
    void gone(); // once; the watching stops with it

private:
    void look();

    X11HostWindow m_window;
    QTimer m_timer;
    QSize m_lastSize;
};

} // namespace canvasfall
