#pragma once

// GoogleTest comes first: Xlib's macros None and Bool would break its headers.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
// clang-format on
#include "PrivateXServer.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

// A private Xvfb for the tests of one program, with a connection to it. Ends with the object.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when the server could not start.
    const std::string& displayName() const { return m_server.displayName(); }
    Display* display() const { return m_display; }

private:
    PrivateXServer m_server;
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
