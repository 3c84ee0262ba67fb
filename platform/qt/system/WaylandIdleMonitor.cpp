/*
 * Watches idle time over a Wayland connection of its own. connect() opens the display, binds the
 * seat and an idle protocol through two round trips, and hands the connection's file descriptor to
 * a QSocketNotifier that drives readEvents. watch() asks for one idle notification object,
 * ext-idle-notify-v1 before org_kde_kwin_idle. The file-local listeners carry the compositor's
 * events into reportIdle and reportActive, which emit the signals. Every proxy has the raw monitor
 * as its user data, so the destructor destroys them all before the monitor goes.
 */
#include "WaylandIdleMonitor.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cstring>
#include <wayland-client.h>

namespace canvasfall {

namespace {

// Registry listener: data is the monitor that connect() registered.
void globalAdded(
    void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    static_cast<WaylandIdleMonitor*>(data)->addGlobal(registry, name, interface, version);
}

// A global that goes away is ignored; the seat and idle objects bound before stay in use.
void globalRemoved(void*, wl_registry*, uint32_t)
{
}

const wl_registry_listener RegistryListener { globalAdded, globalRemoved };

void notificationIdled(void* data, ext_idle_notification_v1*)
{
    static_cast<WaylandIdleMonitor*>(data)->reportIdle();
}

void notificationResumed(void* data, ext_idle_notification_v1*)
{
    static_cast<WaylandIdleMonitor*>(data)->reportActive();
}

const ext_idle_notification_v1_listener NotificationListener { notificationIdled,
    notificationResumed };

void kdeIdle(void* data, org_kde_kwin_idle_timeout*)
{
    static_cast<WaylandIdleMonitor*>(data)->reportIdle();
}

void kdeResumed(void* data, org_kde_kwin_idle_timeout*)
{
    static_cast<WaylandIdleMonitor*>(data)->reportActive();
}

const org_kde_kwin_idle_timeout_listener KdeTimeoutListener { kdeIdle, kdeResumed };

// Protocol timeouts are 32-bit, so the count is clamped to 1..UINT32_MAX: 0 ms becomes 1, and
// 5,000,000,000 ms becomes 4294967295.
uint32_t milliseconds(std::chrono::milliseconds timeout)
{
    return static_cast<uint32_t>(std::clamp<long long>(timeout.count(), 1, UINT32_MAX));
}

} // namespace

std::unique_ptr<WaylandIdleMonitor> WaylandIdleMonitor::connect(QString* whyNot)
{
    // A null name makes libwayland use $WAYLAND_DISPLAY.
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        *whyNot = QStringLiteral("cannot connect to the Wayland compositor \"%1\"")
                      .arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
        return nullptr;
    }
    // Held by unique_ptr from here on, so each early return below runs the destructor, which also
    // disconnects the display.
    std::unique_ptr<WaylandIdleMonitor> monitor(new WaylandIdleMonitor(display));
    monitor->m_registry = wl_display_get_registry(display);
    wl_registry_add_listener(monitor->m_registry, &RegistryListener, monitor.get());
    // One round trip announces the globals, a second binds them.
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);
    // Both protocols take a seat when a notification or timeout object is made, so neither works
    // without one.
    if (!monitor->m_seat) {
        *whyNot = QStringLiteral("the Wayland compositor has no seat");
        return nullptr;
    }
    // Either protocol is enough; watch() and source() take the notifier first when both are bound.
    if (!monitor->m_notifier && !monitor->m_kdeIdle) {
        *whyNot = QStringLiteral(
            "the Wayland compositor offers neither ext-idle-notify-v1 nor org_kde_kwin_idle");
        return nullptr;
    }
    // Compositor events arrive only when readEvents dispatches them after the socket turns
    // readable.
    monitor->m_socket
        = std::make_unique<QSocketNotifier>(wl_display_get_fd(display), QSocketNotifier::Read);
    QObject::connect(monitor->m_socket.get(), &QSocketNotifier::activated, monitor.get(),
        &WaylandIdleMonitor::readEvents);
    return monitor;
}

WaylandIdleMonitor::WaylandIdleMonitor(wl_display* display)
    : m_display(display)
{
}

WaylandIdleMonitor::~WaylandIdleMonitor()
{
    // The socket goes first so readEvents cannot run during teardown; notification objects go
    // before the notifier and idle global they were made from.
    m_socket.reset();
    stopWatching();
    if (m_notifier)
        ext_idle_notifier_v1_destroy(m_notifier);
    if (m_kdeIdle)
        org_kde_kwin_idle_destroy(m_kdeIdle);
    if (m_seat)
        wl_seat_destroy(m_seat);
    if (m_registry)
        wl_registry_destroy(m_registry);
    wl_display_disconnect(m_display);
}

void WaylandIdleMonitor::addGlobal(
    wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    // Only the first seat announced is bound, at version 1 at most.
    if (!m_seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        m_seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, std::min<uint32_t>(version, 1)));
    } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
        m_notifier = static_cast<ext_idle_notifier_v1*>(
            wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
        m_kdeIdle = static_cast<org_kde_kwin_idle*>(
            wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
    }
}

QString WaylandIdleMonitor::source() const
{
    // Follows the same preference as watch().
    return m_notifier ? QStringLiteral("the compositor's ext-idle-notify-v1")
                      : QStringLiteral("the compositor's org_kde_kwin_idle");
}

void WaylandIdleMonitor::watch(std::chrono::milliseconds timeout)
{
    // A new notification object counts from the moment it is made, as the watcher asks.
    stopWatching();
    // When the notifier is null, connect() has made sure m_kdeIdle is bound.
    if (m_notifier) {
        m_notification
            = ext_idle_notifier_v1_get_idle_notification(m_notifier, milliseconds(timeout), m_seat);
        ext_idle_notification_v1_add_listener(m_notification, &NotificationListener, this);
    } else {
        m_kdeTimeout = org_kde_kwin_idle_get_idle_timeout(m_kdeIdle, m_seat, milliseconds(timeout));
        org_kde_kwin_idle_timeout_add_listener(m_kdeTimeout, &KdeTimeoutListener, this);
    }
    // Sends the requests now rather than with the next read.
    flush();
}

void WaylandIdleMonitor::stopWatching()
{
    if (m_notification)
        ext_idle_notification_v1_destroy(m_notification);
    // Cleared so a second call, or the destructor after one, destroys nothing twice.
    m_notification = nullptr;
    if (m_kdeTimeout)
        org_kde_kwin_idle_timeout_release(m_kdeTimeout);
    m_kdeTimeout = nullptr;
    flush();
}

void WaylandIdleMonitor::flush()
{
    wl_display_flush(m_display);
}

void WaylandIdleMonitor::readEvents()
{
    // Listeners run inside dispatch. A negative result means the connection broke: the notifier is
    // switched off so a dead descriptor stops waking it, and lost() is emitted.
    if (wl_display_dispatch(m_display) < 0) {
        m_socket->setEnabled(false);
        emit lost();
        return;
    }
    // Sends whatever the listeners queued while dispatching.
    flush();
}

} // namespace canvasfall
