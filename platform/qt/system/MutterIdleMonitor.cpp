/*
 * Drives GNOME's idle monitor over the session bus with two watch ids: an idle watch that fires
 * after an interval without input, and a user-active watch that fires once at the next input.
 * watch() arms them, watchFired() trades one for the other and emits idle() or active(), and
 * stopWatching() removes both. An id of 0 means no watch is held.
 */
#include "MutterIdleMonitor.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

namespace canvasfall {

namespace {

const QString Service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString Path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString Interface = QStringLiteral("org.gnome.Mutter.IdleMonitor");

} // namespace

std::unique_ptr<MutterIdleMonitor> MutterIdleMonitor::connect(QString* whyNot)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *whyNot = QStringLiteral("there is no session bus");
        return nullptr;
    }
    if (!bus.interface()->isServiceRegistered(Service)) {
        *whyNot = QStringLiteral("the session bus has no %1").arg(Service);
        return nullptr;
    }
    auto monitor = std::make_unique<QDBusInterface>(Service, Path, Interface, bus);
    return std::unique_ptr<MutterIdleMonitor>(new MutterIdleMonitor(std::move(monitor)));
}

MutterIdleMonitor::MutterIdleMonitor(std::unique_ptr<QDBusInterface> monitor)
    : m_monitor(std::move(monitor))
{
    // The slot ignores every id except the two watches this object holds.
    QDBusConnection::sessionBus().connect(
        Service, Path, Interface, QStringLiteral("WatchFired"), this, SLOT(watchFired(uint)));
}

MutterIdleMonitor::~MutterIdleMonitor()
{
    stopWatching();
}

void MutterIdleMonitor::watch(std::chrono::milliseconds timeout)
{
    stopWatching();
    m_timeout = timeout;
    // An idle watch fires when the idle time reaches its interval; counting from now means
    // adding the time the person has already been away.
    const QDBusReply<qulonglong> idleNow = m_monitor->call(QStringLiteral("GetIdletime"));
    // A failed GetIdletime counts as no idle time. Example: 90 s idle now and a 5 min timeout arm
    // a watch at 6 min 30 s of idle time.
    const std::chrono::milliseconds already(idleNow.isValid() ? idleNow.value() : 0);
    m_idleWatch = addIdleWatch(already + timeout);
    // A user-active watch is needed at once only when the person is already away, so that their
    // next input re-arms the count from that input.
    if (already.count() > 0)
        m_activeWatch = addUserActiveWatch();
}

void MutterIdleMonitor::stopWatching()
{
    removeWatch(m_idleWatch);
    removeWatch(m_activeWatch);
    m_reportedIdle = false;
}

void MutterIdleMonitor::watchFired(uint id)
{
    if (id == 0)
        return;
    if (id == m_idleWatch) {
        removeWatch(m_idleWatch);
        m_reportedIdle = true;
        if (m_activeWatch == 0)
            m_activeWatch = addUserActiveWatch();
        emit idle();
    } else if (id == m_activeWatch) {
        // A user-active watch fires once and is gone.
        m_activeWatch = 0;
        // After input the idle watch restarts with the plain timeout, because the idle time has
        // just gone back to zero. active() is emitted only if idle() was.
        removeWatch(m_idleWatch);
        m_idleWatch = addIdleWatch(m_timeout);
        if (m_reportedIdle) {
            m_reportedIdle = false;
            emit active();
        }
    }
}

uint MutterIdleMonitor::addIdleWatch(std::chrono::milliseconds interval)
{
    const QDBusReply<uint> id = m_monitor->call(
        QStringLiteral("AddIdleWatch"), static_cast<qulonglong>(interval.count()));
    return id.isValid() ? id.value() : 0;
}

uint MutterIdleMonitor::addUserActiveWatch()
{
    const QDBusReply<uint> id = m_monitor->call(QStringLiteral("AddUserActiveWatch"));
    return id.isValid() ? id.value() : 0;
}

void MutterIdleMonitor::removeWatch(uint& id)
{
    if (id != 0)
        m_monitor->call(QDBus::NoBlock, QStringLiteral("RemoveWatch"), id);
    id = 0;
}

} // namespace canvasfall
