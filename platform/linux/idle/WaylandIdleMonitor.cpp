/*
 * Reports idleness from a Wayland compositor. connect opens the display named by the environment
 * and, over two round trips, lets addGlobal bind the first seat, ext_idle_notifier_v1 and
 * org_kde_kwin_idle; without a seat or either notifier it gives up. watch makes one notification
 * object for a timeout, preferring the ext protocol, and its listeners forward to reportIdle and
 * reportActive. readable reads the socket, and beforeSleep dispatches queued events and flushes
 * requests before each wait; a failure in either marks the connection lost and reports
 * Notice::Lost.
 */
#include "WaylandIdleMonitor.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <wayland-client.h>

namespace canvasfall {

namespace {

void globalAdded(void* monitor, wl_registry* registry, std::uint32_t name, const char* interface,
    std::uint32_t version)
{
    static_cast<WaylandIdleMonitor*>(monitor)->addGlobal(registry, name, interface, version);
}

// Removed globals are not followed; objects already bound stay as they are.
void globalRemoved(void*, wl_registry*, std::uint32_t)
{
}

const wl_registry_listener RegistryListener { globalAdded, globalRemoved };

void notificationIdled(void* monitor, ext_idle_notification_v1*)
{
    static_cast<WaylandIdleMonitor*>(monitor)->reportIdle();
}

void notificationResumed(void* monitor, ext_idle_notification_v1*)
{
    static_cast<WaylandIdleMonitor*>(monitor)->reportActive();
}

const ext_idle_notification_v1_listener NotificationListener { notificationIdled,
    notificationResumed };

void kdeIdle(void* monitor, org_kde_kwin_idle_timeout*)
{
    static_cast<WaylandIdleMonitor*>(monitor)->reportIdle();
}

void kdeResumed(void* monitor, org_kde_kwin_idle_timeout*)
{
    static_cast<WaylandIdleMonitor*>(monitor)->reportActive();
}

const org_kde_kwin_idle_timeout_listener KdeTimeoutListener { kdeIdle, kdeResumed };

std::uint32_t milliseconds(std::chrono::milliseconds timeout)
{
    // A timeout of 0 or below becomes 1 ms, and one above UINT32_MAX is capped there; 600000 ms
    // passes unchanged.
    return static_cast<std::uint32_t>(std::clamp<long long>(timeout.count(), 1, UINT32_MAX));
}

} // namespace

std::unique_ptr<WaylandIdleMonitor> WaylandIdleMonitor::connect(
    sd_event* loop, std::string& whyNot, bool& reached)
{
    // reached turns true only after both round trips succeed, so a caller can tell a compositor
    // that answered without idle support from no compositor at all.
    reached = false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        whyNot = std::string("cannot connect to the Wayland compositor \"") + (name ? name : "")
            + "\"";
        return nullptr;
    }
    // From here on an early return destroys the monitor, which disconnects the display.
    std::unique_ptr<WaylandIdleMonitor> monitor(new WaylandIdleMonitor(display));
    monitor->m_registry = wl_display_get_registry(display);
    wl_registry_add_listener(monitor->m_registry, &RegistryListener, monitor.get());
    // One round trip announces the globals, a second binds them.
    reached = wl_display_roundtrip(display) >= 0 && wl_display_roundtrip(display) >= 0;
    if (!reached) {
        whyNot = "the Wayland compositor did not answer";
        return nullptr;
    }
    if (!monitor->m_seat) {
        whyNot = "the Wayland compositor has no seat";
        return nullptr;
    }
    if (!monitor->m_notifier && !monitor->m_kdeIdle) {
        whyNot = "the Wayland compositor offers neither ext-idle-notify-v1 nor org_kde_kwin_idle";
        return nullptr;
    }
    sd_event_source* socket = nullptr;
    const int failure = sd_event_add_io(loop, &socket, wl_display_get_fd(display), EPOLLIN,
        &WaylandIdleMonitor::readable, monitor.get());
    if (failure < 0) {
        whyNot = std::string("cannot watch the Wayland connection: ") + std::strerror(-failure);
        return nullptr;
    }
    monitor->m_socket.reset(socket);
    // The prepare callback runs before each wait of the loop while this source is enabled.
    sd_event_source_set_prepare(socket, &WaylandIdleMonitor::beforeSleep);
    return monitor;
}

WaylandIdleMonitor::WaylandIdleMonitor(wl_display* display)
    : m_display(display)
{
}

WaylandIdleMonitor::~WaylandIdleMonitor()
{
    // The socket source goes first, so neither readable nor beforeSleep can run during the
    // teardown below.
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
    wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    // Only the first global of each kind is bound, the seat at version 1 at most: a seat offered
    // at version 7 is bound at 1.
    if (!m_seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        m_seat = static_cast<wl_seat*>(wl_registry_bind(
            registry, name, &wl_seat_interface, std::min<std::uint32_t>(version, 1)));
    } else if (!m_notifier && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
        m_notifier = static_cast<ext_idle_notifier_v1*>(
            wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    } else if (!m_kdeIdle && std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
        m_kdeIdle = static_cast<org_kde_kwin_idle*>(
            wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
    }
}

std::string WaylandIdleMonitor::source() const
{
    // Matches watch, which prefers ext-idle-notify-v1 when both are bound.
    return m_notifier ? "the compositor's ext-idle-notify-v1"
                      : "the compositor's org_kde_kwin_idle";
}

void WaylandIdleMonitor::watch(std::chrono::milliseconds timeout)
{
    // A new notification object counts from the moment it is made, as the watcher asks.
    stopWatching();
    if (m_notifier) {
        m_notification
            = ext_idle_notifier_v1_get_idle_notification(m_notifier, milliseconds(timeout), m_seat);
        ext_idle_notification_v1_add_listener(m_notification, &NotificationListener, this);
    } else {
        m_kdeTimeout = org_kde_kwin_idle_get_idle_timeout(m_kdeIdle, m_seat, milliseconds(timeout));
        org_kde_kwin_idle_timeout_add_listener(m_kdeTimeout, &KdeTimeoutListener, this);
    }
    // Flushed now so the compositor gets the request without waiting for beforeSleep.
    wl_display_flush(m_display);
}

void WaylandIdleMonitor::stopWatching()
{
    if (m_notification)
        ext_idle_notification_v1_destroy(m_notification);
    m_notification = nullptr;
    if (m_kdeTimeout)
        org_kde_kwin_idle_timeout_release(m_kdeTimeout);
    m_kdeTimeout = nullptr;
    wl_display_flush(m_display);
}

int WaylandIdleMonitor::readable(sd_event_source*, int, std::uint32_t, void* monitor)
{
    auto* self = static_cast<WaylandIdleMonitor*>(monitor);
    // The socket has bytes, so reading them does not block; the events they hold are handled at
    // once.
    if (!self->m_lost && wl_display_dispatch(self->m_display) < 0)
        self->connectionLost();
    return 0;
}

// Events may wait in the queue without the socket telling (read along with a round trip), and
// requests in the buffer: both are dealt with before the loop sleeps.
int WaylandIdleMonitor::beforeSleep(sd_event_source*, void* monitor)
{
    auto* self = static_cast<WaylandIdleMonitor*>(monitor);
    if (self->m_lost)
        return 0;
    // A full socket buffer is no failure: the rest goes once the compositor has read.
    if (wl_display_dispatch_pending(self->m_display) < 0
        || (wl_display_flush(self->m_display) < 0 && errno != EAGAIN))
        self->connectionLost();
    return 0;
}

void WaylandIdleMonitor::connectionLost()
{
    m_lost = true;
    // Disabling the source stops readable and beforeSleep from running again, and both check
    // m_lost, so Notice::Lost is reported once.
    sd_event_source_set_enabled(m_socket.get(), SD_EVENT_OFF);
    report(Notice::Lost);
}

} // namespace canvasfall
