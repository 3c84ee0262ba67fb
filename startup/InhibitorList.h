#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace canvasfall {

// The programs that hold the screensaver off, as they asked through the session bus (a video
// player while it plays, a presentation while it shows). Each request gets a cookie that the
// same client hands back to let go; whatever a client still holds when it leaves the bus is
// dropped, so a player that crashed cannot keep the screensaver away for good.
//
// Any program on the bus may call, so nothing it sends may grow the list without bound: names
// and reasons are cut to a sane length, and a client holds only so many at once. Every question
// is answered without going through all the holds.
class InhibitorList {
public:
    // More than any player or browser asks for at once (one per video or tab that plays).
    static constexpr std::size_t MostHoldsPerClient = 64;
    // Bytes kept of an application's name and of a reason; longer ones are cut between
    // characters, never inside one.
    static constexpr std::size_t LongestText = 256;

    struct Hold {
        std::string client;
        std::string application;
        std::string reason;
    };

    // lastCookie: where the cookies start counting (the next is one more).
    explicit InhibitorList(std::uint32_t lastCookie = 0);

    // The cookie for a new hold; never 0, and never one that is still held. None when the client
    // already holds MostHoldsPerClient.
    std::optional<std::uint32_t> inhibit(
        const std::string& client, const std::string& application, const std::string& reason);
    // Lets go of one hold. False when the cookie is unknown or was given to another client.
    bool uninhibit(std::uint32_t cookie, const std::string& client);
    // Drops every hold of a client that has left the bus.
    void clientLeft(const std::string& client);

    bool empty() const { return m_holds.empty(); }
    std::size_t size() const { return m_holds.size(); }
    bool holdsAny(const std::string& client) const { return m_cookiesOf.contains(client); }
    // The hold of a cookie, or nullptr.
    const Hold* find(std::uint32_t cookie) const;

private:
    std::map<std::uint32_t, Hold> m_holds;
    std::map<std::string, std::set<std::uint32_t>> m_cookiesOf;
    std::uint32_t m_lastCookie;
};

} // namespace canvasfall
