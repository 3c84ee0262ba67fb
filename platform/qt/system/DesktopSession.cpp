#include "DesktopSession.h"

#include "GnomeShellSession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>

namespace canvasfall {

namespace {

class PlainDesktopSession final : public DesktopSession {
public:
    QString clearWayForRun() override { return {}; }
};

// Without an address and without the usual socket, asking for the session bus would make the bus
// library try to launch one (X11's autolaunch): nothing a desktop with an overview lacks.
bool sessionBusMayRun()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

std::unique_ptr<DesktopSession> createDesktopSession()
{
    if (sessionBusMayRun()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The bus daemon answers this itself, at once, whoever else is on the bus.
        if (bus.isConnected() && bus.interface()
            && bus.interface()->isServiceRegistered(QLatin1String(GnomeShellSession::ServiceName)))
            return std::make_unique<GnomeShellSession>(bus);
    }
    return std::make_unique<PlainDesktopSession>();
}

} // namespace canvasfall
