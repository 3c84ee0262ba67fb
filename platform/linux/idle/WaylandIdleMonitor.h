#pragma once

#include "IdleMonitor.h"
#include "SystemHandles.h"

#include <cstdint>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;

namespace canvasfall {

// Idle time from the Wayland compositor: ext-idle-notify-v1 where it offers it (wlroots 0.16
// and later, KDE Plasma 6), else KDE's older org_kde_kwin_idle (KDE Plasma 5, sway 1.7). The
// compositor counts the input and honours the idle inhibitors of other clients (a video player
// on Wayland asks it, not us). A connection of its own, without any window.
class WaylandIdleMonitor final : public IdleMonitor {
public:
    // Connects to $WAYLAND_DISPLAY; nullptr when there is no compositor or it offers neither
    // protocol, with the reason in whyNot. reached: whether the compositor answered.
    static std::unique_ptr<WaylandIdleMonitor> connect(
        sd_event* loop, std::string& whyNot, bool& reached);
    ~WaylandIdleMonitor() override;

    void watch(std::chrono::milliseconds timeout) override;
    void stopWatching() override;
    std::string source() const override;
    bool honoursInhibitors() const override { return true; }

    // Called by the protocols' listeners.
    void addGlobal(
        wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    void reportIdle() { report(Notice::Idle); }
    void reportActive() { report(Notice::Active); }

private:
    explicit WaylandIdleMonitor(wl_display* display);
    static int readable(sd_event_source*, int, std::uint32_t, void* monitor);
    static int beforeSleep(sd_event_source*, void* monitor);
    void connectionLost();

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    ext_idle_notifier_v1* m_notifier = nullptr;
    ext_idle_notification_v1* m_notification = nullptr;
    org_kde_kwin_idle* m_kdeIdle = nullptr;
    org_kde_kwin_idle_timeout* m_kdeTimeout = nullptr;
    EventSource m_socket;
    bool m_lost = false;
};

} // namespace canvasfall
