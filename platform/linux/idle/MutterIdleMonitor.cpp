#include "MutterIdleMonitor.h"

#include "SessionBus.h"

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
    // Listening before the first watch exists, so that no firing goes unheard. Mutter sends it
    // to the watch's owner alone.
    sd_bus_slot* slot = nullptr;
    failure = sd_bus_match_signal(connection, &slot, Service, Path, Interface, "WatchFired",
        &MutterIdleMonitor::watchFired, monitor.get());
    if (failure < 0) {
        whyNot = std::string("cannot listen to ") + Service + ": " + std::strerror(-failure);
        return nullptr;
    }
    monitor->m_firedMatch.reset(slot);
    // The bus itself says when it has gone, as a signal of the connection's own.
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
}

void MutterIdleMonitor::watch(std::chrono::milliseconds timeout)
{
    stopWatching();
    m_timeout = timeout;
    // An idle watch fires when the idle time reaches its interval; counting from now means
    // adding the time the person has already been away. A user-active watch then catches input
    // before that, which starts the count again from the input.
    const std::chrono::milliseconds already = idleTime();
    m_idleWatch = addIdleWatch(already + timeout);
    if (already.count() > 0)
        m_activeWatch = addUserActiveWatch();
}

void MutterIdleMonitor::stopWatching()
{
    removeWatch(m_idleWatch);
    removeWatch(m_activeWatch);
    m_reportedIdle = false;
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

void MutterIdleMonitor::fired(std::uint32_t id)
{
    if (id == 0)
        return;
    if (id == m_idleWatch) {
        removeWatch(m_idleWatch);
        m_reportedIdle = true;
        if (m_activeWatch == 0)
            m_activeWatch = addUserActiveWatch();
        report(Notice::Idle);
    } else if (id == m_activeWatch) {
        // A user-active watch fires once and is gone.
        m_activeWatch = 0;
        removeWatch(m_idleWatch);
        m_idleWatch = addIdleWatch(m_timeout);
        if (m_reportedIdle) {
            m_reportedIdle = false;
            report(Notice::Active);
        }
    }
}

std::chrono::milliseconds MutterIdleMonitor::idleTime()
{
    sd_bus_message* reply = nullptr;
    const int failure
        = sd_bus_call_method(m_bus, Service, Path, Interface, "GetIdletime", nullptr, &reply, "");
    const BusMessage owned(reply);
    std::uint64_t milliseconds = 0;
    if (failure < 0 || sd_bus_message_read(reply, "t", &milliseconds) < 0)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(static_cast<long long>(milliseconds));
}

std::uint32_t MutterIdleMonitor::addIdleWatch(std::chrono::milliseconds interval)
{
    sd_bus_message* reply = nullptr;
    const int failure = sd_bus_call_method(m_bus, Service, Path, Interface, "AddIdleWatch", nullptr,
        &reply, "t", static_cast<std::uint64_t>(interval.count()));
    const BusMessage owned(reply);
    std::uint32_t id = 0;
    if (failure < 0 || sd_bus_message_read(reply, "u", &id) < 0)
        return 0;
    return id;
}

std::uint32_t MutterIdleMonitor::addUserActiveWatch()
{
    sd_bus_message* reply = nullptr;
    const int failure = sd_bus_call_method(
        m_bus, Service, Path, Interface, "AddUserActiveWatch", nullptr, &reply, "");
    const BusMessage owned(reply);
    std::uint32_t id = 0;
    if (failure < 0 || sd_bus_message_read(reply, "u", &id) < 0)
        return 0;
    return id;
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
