#include "MutterIdleMonitor.h"

#include "SessionBus.h"

#include <algorithm>
#include <cstring>

namespace canvasfall {

namespace {

struct BusError {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    ~BusError() { sd_bus_error_free(&error); }
    std::string text(int failure) const
    {
        return error.message ? error.message : std::strerror(-failure);
    }
};

} // namespace

std::unique_ptr<MutterIdleMonitor> MutterIdleMonitor::connect(SessionBus& bus, std::string& whyNot)
{
    sd_bus* connection = bus.connection(whyNot);
    if (!connection)
        return nullptr;
    // Asked once, before the loop runs: the answer decides which source the watcher uses.
    BusError error;
    sd_bus_message* reply = nullptr;
    int failure = sd_bus_call_method(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "NameHasOwner", &error.error, &reply, "s", Service);
    const BusMessage owned(reply);
    int present = 0;
    if (failure >= 0)
        failure = sd_bus_message_read(reply, "b", &present);
    if (failure < 0) {
        whyNot
            = "cannot ask the session bus for " + std::string(Service) + ": " + error.text(failure);
        return nullptr;
    }
    if (!present) {
        whyNot = "the session bus has no " + std::string(Service);
        return nullptr;
    }

    std::unique_ptr<MutterIdleMonitor> monitor(new MutterIdleMonitor(connection));
    // Listening before the first watch exists, so that no firing goes unheard. The shell sends
    // it to the watch's owner alone.
    sd_bus_slot* slot = nullptr;
    failure = sd_bus_match_signal(connection, &slot, Service, Path, Interface, "WatchFired",
        &MutterIdleMonitor::watchFired, monitor.get());
    if (failure < 0) {
        whyNot = std::string("cannot listen to ") + Service + ": " + std::strerror(-failure);
        return nullptr;
    }
    monitor->m_firedMatch.reset(slot);
    // The connection tells its own end as a signal from itself.
    failure = sd_bus_match_signal(connection, &slot, nullptr, "/org/freedesktop/DBus/Local",
        "org.freedesktop.DBus.Local", "Disconnected", &MutterIdleMonitor::disconnected,
        monitor.get());
    if (failure >= 0)
        monitor->m_disconnectMatch.reset(slot);
    return monitor;
}

MutterIdleMonitor::MutterIdleMonitor(sd_bus* bus)
    : m_bus(bus)
{
}

MutterIdleMonitor::~MutterIdleMonitor()
{
    stopWatching();
    m_calls.clear();
}

void MutterIdleMonitor::watch(std::chrono::milliseconds timeout)
{
    stopWatching();
    m_timeout = timeout;
    // An idle watch fires when the idle time reaches its interval; counting from now means
    // adding the time the person has already been away, which is asked first.
    ask(Request::IdleTime);
}

void MutterIdleMonitor::stopWatching()
{
    newRound();
    removeWatch(m_idleWatch);
    removeWatch(m_activeWatch);
    m_reportedIdle = false;
}

void MutterIdleMonitor::newRound()
{
    ++m_round;
    m_activeWatchAsked = false;
}

void MutterIdleMonitor::ask(Request request, std::chrono::milliseconds interval)
{
    PendingCall& call = m_calls.emplace_back(PendingCall { this, request, m_round, nullptr });
    sd_bus_slot* slot = nullptr;
    int failure = 0;
    switch (request) {
    case Request::IdleTime:
        failure = sd_bus_call_method_async(m_bus, &slot, Service, Path, Interface, "GetIdletime",
            &MutterIdleMonitor::answered, &call, "");
        break;
    case Request::IdleWatch:
        failure = sd_bus_call_method_async(m_bus, &slot, Service, Path, Interface, "AddIdleWatch",
            &MutterIdleMonitor::answered, &call, "t",
            static_cast<std::uint64_t>(std::max<long long>(interval.count(), 1)));
        break;
    case Request::UserActiveWatch:
        m_activeWatchAsked = true;
        failure = sd_bus_call_method_async(m_bus, &slot, Service, Path, Interface,
            "AddUserActiveWatch", &MutterIdleMonitor::answered, &call, "");
        break;
    }
    if (failure < 0) {
        // The bus is gone; its Disconnected signal tells the watcher.
        m_calls.pop_back();
        return;
    }
    call.slot.reset(slot);
}

int MutterIdleMonitor::answered(sd_bus_message* reply, void* call, sd_bus_error*)
{
    auto* pending = static_cast<PendingCall*>(call);
    MutterIdleMonitor* self = pending->monitor;
    self->handleAnswer(*pending, reply);
    self->m_calls.remove_if([&](const PendingCall& c) { return &c == pending; });
    return 0;
}

void MutterIdleMonitor::handleAnswer(const PendingCall& call, sd_bus_message* reply)
{
    const bool current = call.round == m_round;
    const bool failed = sd_bus_message_is_method_error(reply, nullptr);
    if (call.request == Request::IdleTime) {
        std::uint64_t milliseconds = 0;
        if (failed || sd_bus_message_read(reply, "t", &milliseconds) < 0)
            milliseconds = 0;
        if (!current)
            return;
        const std::chrono::milliseconds already(static_cast<long long>(milliseconds));
        ask(Request::IdleWatch, already + m_timeout);
        // Input before then starts the count again, from the input.
        if (already.count() > 0)
            ask(Request::UserActiveWatch);
        return;
    }
    std::uint32_t id = 0;
    if (failed || sd_bus_message_read(reply, "u", &id) < 0 || id == 0)
        return;
    if (!current) {
        removeWatch(id);
        return;
    }
    if (call.request == Request::IdleWatch) {
        m_idleWatch = id;
    } else {
        m_activeWatchAsked = false;
        m_activeWatch = id;
    }
}

int MutterIdleMonitor::watchFired(sd_bus_message* message, void* monitor, sd_bus_error*)
{
    std::uint32_t id = 0;
    if (sd_bus_message_read(message, "u", &id) >= 0)
        static_cast<MutterIdleMonitor*>(monitor)->fired(id);
    return 0;
}

int MutterIdleMonitor::disconnected(sd_bus_message*, void* monitor, sd_bus_error*)
{
    static_cast<MutterIdleMonitor*>(monitor)->report(Notice::Lost);
    return 0;
}

// A watch's number arrives in the reply to the call that made it, which the shell sends before
// the watch can fire: a number not (or no longer) ours is not our business.
void MutterIdleMonitor::fired(std::uint32_t id)
{
    if (id == 0)
        return;
    if (id == m_idleWatch) {
        removeWatch(m_idleWatch);
        m_reportedIdle = true;
        if (m_activeWatch == 0 && !m_activeWatchAsked)
            ask(Request::UserActiveWatch);
        report(Notice::Idle);
    } else if (id == m_activeWatch) {
        // A user-active watch fires once and is gone; the idle time counts from this input.
        m_activeWatch = 0;
        removeWatch(m_idleWatch);
        newRound();
        ask(Request::IdleWatch, m_timeout);
        if (m_reportedIdle) {
            m_reportedIdle = false;
            report(Notice::Active);
        }
    }
}

// Nobody waits for the answer: a watch that fired meanwhile is gone either way.
void MutterIdleMonitor::removeWatch(std::uint32_t& id)
{
    if (id != 0)
        sd_bus_call_method_async(
            m_bus, nullptr, Service, Path, Interface, "RemoveWatch", nullptr, nullptr, "u", id);
    id = 0;
}

} // namespace canvasfall
