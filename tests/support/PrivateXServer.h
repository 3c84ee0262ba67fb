#pragma once

#include <string>
#include <sys/types.h>

// An Xvfb of a test's own, 1280x800 at 24 bits. Xvfb picks a free display number itself and
// reports it through a pipe once it accepts connections, so test programs running side by side
// never collide; it does not reset when its last client leaves, which would refuse the next
// connection of the same test. The server ends with the object.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool isRunning() const { return !m_displayName.empty(); }
    // ":N", or empty when the server could not start.
    const std::string& displayName() const { return m_displayName; }

private:
    pid_t m_pid = -1;
    std::string m_displayName;
};
