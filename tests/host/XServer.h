#pragma once

// GoogleTest comes first: Xlib's macros None and Bool would break its headers.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

// A private Xvfb for the tests of one program, started on a display number it picks itself, so
// that tests running side by side never collide. Ends with the object.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when the server could not start.
    const std::string& displayName() const { return m_displayName; }
    Display* display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_displayName;
    Display* m_display = nullptr;
};

// Waits for a condition by asking it every few milliseconds, up to a generous limit.
template <typename Condition>
bool waitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        struct timespec pause {
            0, 10'000'000
        };
        nanosleep(&pause, nullptr);
    }
    return true;
}
