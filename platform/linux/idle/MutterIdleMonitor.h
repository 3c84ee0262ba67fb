#pragma once

#include "IdleMonitor.h"
#include "SystemHandles.h"

#include <cstdint>

namespace canvasfall {

// Idle time from GNOME's shell, whose Wayland compositor offers no idle protocol to clients:
// org.gnome.Mutter.IdleMonitor on the session bus, with an idle watch and a user-active watch.
class MutterIdleMonitor final : public IdleMonitor {
public:
    static constexpr const char* Service = "org.gnome.Mutter.IdleMonitor";
    static constexpr const char* Path = "/org/gnome/Mutter/IdleMonitor/Core";
    static constexpr const char* Interface = "org.gnome.Mutter.IdleMonitor";

    // nullptr when the session bus has no such service, with the reason in whyNot.
    static std::unique_ptr<MutterIdleMonitor> connect(SessionBus& bus, std::string& whyNot);
    ~MutterIdleMonitor() override;

    void watch(std::chrono::milliseconds timeout) override;
    void stopWatching() override;
    std::string source() const override { return "GNOME's org.gnome.Mutter.IdleMonitor"; }
    bool honoursInhibitors() const override { return false; }

private:
    explicit MutterIdleMonitor(sd_bus* bus);
    static int watchFired(sd_bus_message* message, void* monitor, sd_bus_error*);
    static int disconnected(sd_bus_message* message, void* monitor, sd_bus_error*);
    void fired(std::uint32_t id);
    std::chrono::milliseconds idleTime();
    std::uint32_t addIdleWatch(std::chrono::milliseconds interval);
    std::uint32_t addUserActiveWatch();
    void removeWatch(std::uint32_t& id);

    sd_bus* m_bus;
    BusSlot m_firedMatch;
    BusSlot m_disconnectMatch;
    std::chrono::milliseconds m_timeout { 0 };
    std::uint32_t m_idleWatch = 0;
    std::uint32_t m_activeWatch = 0;
    bool m_reportedIdle = false;
};

} // namespace canvasfall
