#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace canvasfall {

// The programs that hold the screensaver off, as they asked through the session bus (a video
// player while it plays, a presentation while it shows). Each request gets a cookie that the
// same client hands back to let go; whatever a client still holds when it leaves the bus is
// dropped, so a player that crashed cannot keep the screensaver away for good.
class InhibitorList {
public:
    // The cookie for a new hold; never 0, and never one that is still held.
    quint32 inhibit(const QString& client, const QString& application, const QString& reason);
    // Lets go of one hold. False when the cookie is unknown or was given to another client.
    bool uninhibit(quint32 cookie, const QString& client);
    // Drops every hold of a client that has left the bus.
    void clientLeft(const QString& client);

    bool empty() const { return m_holds.empty(); }
    bool holdsAny(const QString& client) const;

private:
    struct Hold {
        quint32 cookie;
        QString client;
        QString application;
        QString reason;
    };
    bool inUse(quint32 cookie) const;

    std::vector<Hold> m_holds;
    quint32 m_lastCookie = 0;
};

} // namespace canvasfall
