#pragma once

#include "IdleMonitor.h"
#include "SystemHandles.h"

#include <cstdint>
#include <list>

namespace canvasfall {

// Idle time from GNOME's shell, whose Wayland compositor offers no idle protocol to clients:
// org.gnome.Mutter.IdleMonitor on the session bus, with an idle watch and a user-active watch.
//
// Every call is asynchronous: a shell that is slow to answer must not keep the watcher from its
// signals and its run. A watch that the shell makes after the watcher has moved on (a reply
// from an earlier round) is removed again as soon as its number arrives.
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
    enum class Request { IdleTime, IdleWatch, UserActiveWatch };
    // A call on its way, and the round of watching it belongs to.
    struct PendingCall {
        MutterIdleMonitor* monitor;
        Request request;
        std::uint64_t round;
        BusSlot slot;
    };

    explicit MutterIdleMonitor(sd_bus* bus);
    static int answered(sd_bus_message* reply, void* call, sd_bus_error*);
    static int watchFired(sd_bus_message* message, void* monitor, sd_bus_error*);
    static int disconnected(sd_bus_message* message, void* monitor, sd_bus_error*);
    void handleAnswer(const PendingCall& call, sd_bus_message* reply);
    void fired(std::uint32_t id);
    // Starts a round: whatever the earlier rounds still wait for is no longer wanted.
    void newRound();
    void ask(Request request, std::chrono::milliseconds interval = {});
    void removeWatch(std::uint32_t& id);

    sd_bus* m_bus;
    BusSlot m_firedMatch;
    BusSlot m_disconnectMatch;
    std::list<PendingCall> m_calls;
    std::uint64_t m_round = 0;
    std::chrono::milliseconds m_timeout { 0 };
    std::uint32_t m_idleWatch = 0;
    std::uint32_t m_activeWatch = 0;
    bool m_activeWatchAsked = false; // this round's user-active watch is on its way
    bool m_reportedIdle = false;
};

} // namespace canvasfall
