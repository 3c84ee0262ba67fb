#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace canvasfall {

// The programs that hold the screensaver off, as they asked through the session bus (a video
// player while it plays, a presentation while it shows). Each request gets a cookie that the
// same client hands back to let go; whatever a client still holds when it leaves the bus is
// dropped, so a player that crashed cannot keep the screensaver away for good.
class InhibitorList {
public:
    // The cookie for a new hold; never 0, and never one that is still held.
    std::uint32_t inhibit(
        const std::string& client, const std::string& application, const std::string& reason);
    // Lets go of one hold. False when the cookie is unknown or was given to another client.
    bool uninhibit(std::uint32_t cookie, const std::string& client);
    // Drops every hold of a client that has left the bus.
    void clientLeft(const std::string& client);

    bool empty() const { return m_holds.empty(); }
    bool holdsAny(const std::string& client) const;

private:
    struct Hold {
        std::uint32_t cookie;
        std::string client;
        std::string application;
        std::string reason;
    };
    bool inUse(std::uint32_t cookie) const;

    std::vector<Hold> m_holds;
    std::uint32_t m_lastCookie = 0;
};

} // namespace canvasfall
