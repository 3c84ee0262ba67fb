#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

namespace canvasfall {

// Where the idle watcher learns that nobody is using the computer: the X server, the Wayland
// compositor or GNOME's shell. Each waits for the window system's own notice, so nothing runs
// while the person is away.
class IdleMonitor : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // From now on, signals idle() once there has been no input for timeout, counted from now or
    // from the last input, whichever is later; then active() at the next input, and so on.
    // Calling it again starts the count again with the new timeout.
    virtual void watch(std::chrono::milliseconds timeout) = 0;
    virtual void stopWatching() = 0;
    // What it listens to, for the watcher's messages ("X11 IDLETIME", "org_kde_kwin_idle"...).
    virtual QString source() const = 0;
    // True where the source itself keeps idleness away while a program asks it to (a Wayland
    // compositor's idle inhibitors); elsewhere the watcher collects such requests itself.
    virtual bool honoursInhibitors() const = 0;
    // Another screensaver that starts by itself on this display, which would fight this one
    // over the screen; empty when there is none.
    virtual QString rivalScreensaver() const { return {}; }

signals:
    void idle();
    void active();
    // The connection to the window system is gone: nothing more will be reported.
    void lost();
};

// The idle source of this session: the Wayland compositor's (or GNOME's, whose compositor offers
// none) when WAYLAND_DISPLAY is set, else the X server's. nullptr when there is none, with the
// reasons in whyNot.
std::unique_ptr<IdleMonitor> connectIdleMonitor(QString* whyNot);

} // namespace canvasfall
