#pragma once

#include "IdleMonitor.h"

#include <memory>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
class QSocketNotifier;

namespace canvasfall {

// Idle time from the Wayland compositor: ext-idle-notify-v1 where it offers it (wlroots 0.16
// and later, KDE Plasma 6), else KDE's older org_kde_kwin_idle (KDE Plasma 5, sway 1.7). The
// compositor counts the input and honours the idle inhibitors of other clients (a video player
// on Wayland asks it, not us). A connection of its own, without any window.
class WaylandIdleMonitor final : public IdleMonitor {
    Q_OBJECT

public:
    // Connects to $WAYLAND_DISPLAY; nullptr when there is no compositor or it offers neither
    // protocol, with the reason in whyNot.
    static std::unique_ptr<WaylandIdleMonitor> connect(QString* whyNot);
    ~WaylandIdleMonitor() override;

    void watch(std::chrono::milliseconds timeout) override;
    void stopWatching() override;
    QString source() const override;
    bool honoursInhibitors() const override { return true; }

    // Called by the protocols' listeners.
    void reportIdle() { emit idle(); }
    void reportActive() { emit active(); }
    void addGlobal(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);

private:
    explicit WaylandIdleMonitor(wl_display* display);
    void readEvents();
    void flush();

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    ext_idle_notifier_v1* m_notifier = nullptr;
    ext_idle_notification_v1* m_notification = nullptr;
    org_kde_kwin_idle* m_kdeIdle = nullptr;
    org_kde_kwin_idle_timeout* m_kdeTimeout = nullptr;
    std::unique_ptr<QSocketNotifier> m_socket;
};

} // namespace canvasfall
