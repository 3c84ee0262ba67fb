#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct sd_event;

namespace canvasfall {

class SessionBus;

// Where the idle watcher learns that nobody is using the computer: the X server, the Wayland
// compositor or GNOME's shell. Each waits for the window system's own notice on the watcher's
// event loop, so nothing runs while the person is away.
class IdleMonitor {
public:
    enum class Notice {
        Idle, // no input for the time asked
        Active, // input again after Idle
        Lost, // the connection to the window system is gone: nothing more will come
    };
    using Listener = std::function<void(Notice)>;

    virtual ~IdleMonitor() = default;

    void setListener(Listener listener) { m_listener = std::move(listener); }

    // From now on, reports Idle once there has been no input for timeout, counted from now or
    // from the last input, whichever is later; then Active at the next input, and so on.
    // Calling it again starts the count again with the new timeout.
    virtual void watch(std::chrono::milliseconds timeout) = 0;
    virtual void stopWatching() = 0;
    // What it listens to, for the watcher's messages ("the X server's IDLETIME counter"...).
    virtual std::string source() const = 0;
    // True where the source itself keeps idleness away while a program asks it to (a Wayland
    // compositor's idle inhibitors); elsewhere the watcher collects such requests itself.
    virtual bool honoursInhibitors() const = 0;
    // Another screensaver that starts by itself on this display, which would fight this one
    // over the screen; empty when there is none.
    virtual std::string rivalScreensaver() const { return {}; }

protected:
    void report(Notice notice)
    {
        if (m_listener)
            m_listener(notice);
    }

private:
    Listener m_listener;
};

// The idle source of this session, on the event loop: the Wayland compositor's (or GNOME's,
// whose compositor offers none) when WAYLAND_DISPLAY is set, else the X server's. nullptr when
// there is none, with the reasons in whyNot. lasting: the compositor or X server answered and
// tells no idle time, which stays so for as long as it runs; otherwise it could not be reached
// (not started yet, or the session's variables not in place), which may change.
std::unique_ptr<IdleMonitor> connectIdleMonitor(
    sd_event* loop, SessionBus& bus, std::string& whyNot, bool& lasting);

} // namespace canvasfall
