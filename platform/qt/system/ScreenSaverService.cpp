/*
 * Exports this object at both paths, then claims the ScreenSaver bus name. Inhibit, UnInhibit and
 * a client's departure each update the InhibitorList, keyed by the caller's bus name. report()
 * emits inhibitedChanged only when the list goes from empty to non-empty or back. The service
 * watcher follows only clients that still hold something.
 */
#include "ScreenSaverService.h"

#include <QDBusConnectionInterface>

namespace canvasfall {

namespace {

// Programs call the service at either path: KDE's and the older GNOME one.
const QString Paths[]
    = { QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver") };

} // namespace

ScreenSaverService::ScreenSaverService(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_clients(QString(), m_bus, QDBusServiceWatcher::WatchForUnregistration)
{
    connect(&m_clients, &QDBusServiceWatcher::serviceUnregistered, this,
        &ScreenSaverService::clientLeft);
}

ScreenSaverService::~ScreenSaverService()
{
    // Nothing was claimed unless offer() fully succeeded, so there is nothing to give back.
    if (!m_registered)
        return;
    for (const QString& path : Paths)
        m_bus.unregisterObject(path);
    m_bus.unregisterService(QLatin1String(ServiceName));
}

bool ScreenSaverService::offer(QString* whyNot)
{
    if (!m_bus.isConnected()) {
        *whyNot = QStringLiteral("there is no session bus");
        return false;
    }
    for (const QString& path : Paths) {
        if (!m_bus.registerObject(path, this,
                QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals
                    | QDBusConnection::ExportScriptableInvokables)) {
            *whyNot = m_bus.lastError().message();
            return false;
        }
    }
    // Never queued behind the owner and never taking the name over: a desktop that has its own
    // screensaver keeps its inhibitors.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = m_bus.interface()->registerService(QLatin1String(ServiceName),
            QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        // The objects exported above are withdrawn, so a failed offer leaves the bus as it found
        // it.
        for (const QString& path : Paths)
            m_bus.unregisterObject(path);
        *whyNot = reply.isValid()
            ? QStringLiteral("another program owns %1").arg(QLatin1String(ServiceName))
            : reply.error().message();
        return false;
    }
    m_registered = true;
    return true;
}

void ScreenSaverService::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // ActiveChanged is emitted only once the name is held; GetActive still returns the new value.
    if (m_registered)
        emit ActiveChanged(active);
}

uint ScreenSaverService::Inhibit(const QString& application, const QString& reason)
{
    const bool wasInhibited = inhibited();
    // A local call has no bus sender and is held under the empty name, which no watcher follows.
    const QString client = calledFromDBus() ? message().service() : QString();
    const std::string holder = client.toStdString();
    // The watch is added only on a client's first hold, so one watch covers any number of its
    // cookies.
    if (!client.isEmpty() && !m_holds.holdsAny(holder))
        m_clients.addWatchedService(client);
    const uint cookie = m_holds.inhibit(holder, application.toStdString(), reason.toStdString());
    // A client that left before the watch was in place is never reported as leaving.
    if (!client.isEmpty() && !m_bus.interface()->isServiceRegistered(client))
        m_holds.clientLeft(holder);
    report(wasInhibited);
    return cookie;
}

void ScreenSaverService::UnInhibit(uint cookie)
{
    const bool wasInhibited = inhibited();
    const QString client = calledFromDBus() ? message().service() : QString();
    const std::string holder = client.toStdString();
    m_holds.uninhibit(cookie, holder);
    // The watch is dropped once the client's last hold is gone.
    if (!client.isEmpty() && !m_holds.holdsAny(holder))
        m_clients.removeWatchedService(client);
    report(wasInhibited);
}

void ScreenSaverService::clientLeft(const QString& client)
{
    const bool wasInhibited = inhibited();
    // Every hold of the departed client is dropped at once.
    m_holds.clientLeft(client.toStdString());
    m_clients.removeWatchedService(client);
    report(wasInhibited);
}

void ScreenSaverService::report(bool wasInhibited)
{
    if (inhibited() != wasInhibited)
        emit inhibitedChanged(inhibited());
}

} // namespace canvasfall
