#pragma once

#include <QProcess>
#include <QString>

// A D-Bus session bus of a test's own (dbus-daemon --session), so services a test offers or
// watches never meet the desktop's. The bus ends with the object.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    // For DBUS_SESSION_BUS_ADDRESS; empty when the daemon did not start.
    const QString& address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};
