#include "ScreenSaverService.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace canvasfall {

namespace {

// Programs call the service at either path: KDE's and the older GNOME one.
constexpr const char* Paths[] = { "/org/freedesktop/ScreenSaver", "/ScreenSaver" };

} // namespace

ScreenSaverService::ScreenSaverService(InhibitedChanged changed)
    : m_changed(std::move(changed))
{
}

ScreenSaverService::~ScreenSaverService()
{
    // The followers and the objects hold the bus; they go before it does.
    m_clients.clear();
    m_objects.clear();
}

bool ScreenSaverService::offer(sd_bus* bus, std::string& whyNot)
{
    static const sd_bus_vtable Methods[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD_WITH_ARGS("Inhibit", SD_BUS_ARGS("s", application_name, "s", reason),
            SD_BUS_RESULT("u", cookie), &ScreenSaverService::inhibit, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD_WITH_ARGS("UnInhibit", SD_BUS_ARGS("u", cookie), SD_BUS_NO_RESULT,
            &ScreenSaverService::unInhibit, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD_WITH_ARGS("GetActive", SD_BUS_NO_ARGS, SD_BUS_RESULT("b", active),
            &ScreenSaverService::getActive, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_SIGNAL_WITH_ARGS("ActiveChanged", SD_BUS_ARGS("b", active), 0),
        SD_BUS_VTABLE_END,
    };
    for (const char* path : Paths) {
        sd_bus_slot* slot = nullptr;
        const int failure = sd_bus_add_object_vtable(bus, &slot, path, ServiceName, Methods, this);
        if (failure < 0) {
            m_objects.clear();
            whyNot = std::strerror(-failure);
            return false;
        }
        m_objects.emplace_back(slot);
    }
    // Never queued behind the owner and never taking the name over: a desktop that has its own
    // screensaver keeps its inhibitors.
    const int failure = sd_bus_request_name(bus, ServiceName, 0);
    if (failure < 0) {
        m_objects.clear();
        whyNot = failure == -EEXIST ? std::string("another program owns ") + ServiceName
                                    : std::strerror(-failure);
        return false;
    }
    m_bus = bus;
    return true;
}

void ScreenSaverService::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (!m_bus)
        return;
    for (const char* path : Paths)
        sd_bus_emit_signal(
            m_bus, path, ServiceName, "ActiveChanged", "b", static_cast<int>(active));
}

int ScreenSaverService::inhibit(sd_bus_message* call, void* service, sd_bus_error*)
{
    auto* self = static_cast<ScreenSaverService*>(service);
    const char* application = nullptr;
    const char* reason = nullptr;
    if (const int failure = sd_bus_message_read(call, "ss", &application, &reason); failure < 0)
        return failure;
    const char* sender = sd_bus_message_get_sender(call);
    const std::string client = sender ? sender : "";
    const bool wasInhibited = self->inhibited();
    const std::optional<std::uint32_t> cookie = self->m_holds.inhibit(client, application, reason);
    if (!cookie)
        return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_LIMITS_EXCEEDED,
            "%s already holds the screensaver off %zu times; let go of one with UnInhibit "
            "first.",
            client.c_str(), InhibitorList::MostHoldsPerClient);
    // A client that left before anyone followed it is never reported as leaving.
    if (!self->follow(client, call))
        self->m_holds.clientLeft(client);
    self->report(wasInhibited);
    return sd_bus_reply_method_return(call, "u", *cookie);
}

int ScreenSaverService::unInhibit(sd_bus_message* call, void* service, sd_bus_error*)
{
    auto* self = static_cast<ScreenSaverService*>(service);
    std::uint32_t cookie = 0;
    if (const int failure = sd_bus_message_read(call, "u", &cookie); failure < 0)
        return failure;
    const char* sender = sd_bus_message_get_sender(call);
    const std::string client = sender ? sender : "";
    const bool wasInhibited = self->inhibited();
    self->m_holds.uninhibit(cookie, client);
    if (!self->m_holds.holdsAny(client))
        self->m_clients.erase(client);
    self->report(wasInhibited);
    return sd_bus_reply_method_return(call, "");
}

int ScreenSaverService::getActive(sd_bus_message* call, void* service, sd_bus_error*)
{
    return sd_bus_reply_method_return(
        call, "b", static_cast<int>(static_cast<ScreenSaverService*>(service)->m_active));
}

int ScreenSaverService::clientGone(sd_bus_track*, void* client)
{
    const auto* gone = static_cast<Client*>(client);
    // Copied first: dropping the client frees the name it holds.
    const std::string name = gone->name;
    gone->service->clientLeft(name);
    return 0;
}

bool ScreenSaverService::follow(const std::string& client, sd_bus_message* call)
{
    if (client.empty() || m_clients.contains(client))
        return true;
    auto entry = std::make_unique<Client>(Client { this, client, nullptr });
    sd_bus_track* track = nullptr;
    // Without a follower the hold stays until it is let go, as it would with a desktop's own
    // screensaver that lost track.
    if (sd_bus_track_new(m_bus, &track, &ScreenSaverService::clientGone, entry.get()) < 0)
        return true;
    entry->track.reset(track);
    // Fails when the caller is no longer on the bus: it asked and left at once.
    if (sd_bus_track_add_sender(track, call) < 0)
        return false;
    m_clients.emplace(client, std::move(entry));
    return true;
}

void ScreenSaverService::clientLeft(const std::string& client)
{
    const bool wasInhibited = inhibited();
    m_holds.clientLeft(client);
    m_clients.erase(client);
    report(wasInhibited);
}

void ScreenSaverService::report(bool wasInhibited)
{
    if (inhibited() != wasInhibited && m_changed)
        m_changed(inhibited());
}

} // namespace canvasfall
