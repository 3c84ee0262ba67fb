#include "GnomeShellSession.h"

#include <QDBusError>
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
    if (reply.type() != QDBusMessage::ErrorMessage)
        return {};
    const QDBusError error(reply);
    // The bus's own words for a missing answer list every cause there might be.
    const QString reason
        = error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout
        ? QStringLiteral("GNOME Shell did not answer within %1 ms").arg(ReplyLimitMs)
        : (error.message().isEmpty() ? error.name() : error.message());
    return QStringLiteral("could not close GNOME's Activities overview: %1").arg(reason);
}

} // namespace canvasfall
