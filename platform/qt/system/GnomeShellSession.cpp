#include "GnomeShellSession.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace canvasfall {

GnomeShellSession::GnomeShellSession(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

QString GnomeShellSession::clearWayForRun()
{
    QDBusMessage set = QDBusMessage::createMethodCall(QLatin1String(ServiceName),
        QStringLiteral("/org/gnome/Shell"), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Set"));
    set << QLatin1String(ServiceName) << QStringLiteral("OverviewActive")
        << QVariant::fromValue(QDBusVariant(false));
    // The shell was on the bus a moment ago; should it have gone, nothing is to be started in
    // its place.
    set.setAutoStartService(false);
    const QDBusMessage reply = m_bus.call(set, QDBus::Block, ReplyLimitMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return QStringLiteral("could not close GNOME's Activities overview: %1")
            .arg(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
    return {};
}

} // namespace canvasfall
