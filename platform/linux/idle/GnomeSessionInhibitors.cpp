#include "GnomeSessionInhibitors.h"

#include <cstring>

namespace canvasfall {

GnomeSessionInhibitors::GnomeSessionInhibitors(InhibitedChanged changed)
    : m_changed(std::move(changed))
{
}

GnomeSessionInhibitors::~GnomeSessionInhibitors()
{
    // Dropping the slots cancels the matches and a call on its way: nothing calls back after.
    m_question.reset();
    m_owner.reset();
    m_removed.reset();
    m_added.reset();
}

bool GnomeSessionInhibitors::follow(sd_bus* bus, std::string& whyNot)
{
    m_bus = bus;
    sd_bus_slot* slot = nullptr;
    // Listening before asking, so that no change between the answer and the first signal goes
    // unheard. The sender is not matched: a well-known name is not the sender a signal carries.
    int failure = sd_bus_match_signal(bus, &slot, nullptr, Path, Interface, "InhibitorAdded",
        &GnomeSessionInhibitors::somethingChanged, this);
    if (failure >= 0) {
        m_added.reset(slot);
        failure = sd_bus_match_signal(bus, &slot, nullptr, Path, Interface, "InhibitorRemoved",
            &GnomeSessionInhibitors::somethingChanged, this);
    }
    if (failure >= 0) {
        m_removed.reset(slot);
        // A session manager that ends drops its holds with it; one that starts may have some.
        // Only this name's changes are sent, not every program's coming and going.
        failure = sd_bus_add_match(bus, &slot,
            "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
            "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
            "arg0='org.gnome.SessionManager'",
            &GnomeSessionInhibitors::somethingChanged, this);
    }
    if (failure < 0) {
        whyNot = std::strerror(-failure);
        m_added.reset();
        m_removed.reset();
        return false;
    }
    m_owner.reset(slot);
    ask();
    return true;
}

int GnomeSessionInhibitors::somethingChanged(sd_bus_message*, void* inhibitors, sd_bus_error*)
{
    static_cast<GnomeSessionInhibitors*>(inhibitors)->ask();
    return 0;
}

void GnomeSessionInhibitors::ask()
{
    m_question.reset();
    sd_bus_message* call = nullptr;
    if (sd_bus_message_new_method_call(m_bus, &call, Service, Path, Interface, "IsInhibited") < 0)
        return;
    const BusMessage owned(call);
    // The session manager is the session's, never one the bus would start for this question.
    sd_bus_message_set_auto_start(call, 0);
    if (sd_bus_message_append(call, "u", IdleFlag) < 0)
        return;
    sd_bus_slot* slot = nullptr;
    if (sd_bus_call_async(m_bus, &slot, call, &GnomeSessionInhibitors::answered, this, 0) >= 0)
        m_question.reset(slot);
}

int GnomeSessionInhibitors::answered(sd_bus_message* reply, void* inhibitors, sd_bus_error*)
{
    auto* self = static_cast<GnomeSessionInhibitors*>(inhibitors);
    // The call is over; its slot is no longer needed.
    self->m_question.reset();
    int held = 0;
    // No session manager (or one that cannot tell) holds nothing.
    if (sd_bus_message_is_method_error(reply, nullptr)
        || sd_bus_message_read(reply, "b", &held) < 0)
        held = 0;
    self->set(held != 0);
    return 0;
}

void GnomeSessionInhibitors::set(bool inhibited)
{
    if (inhibited == m_inhibited)
        return;
    m_inhibited = inhibited;
    if (m_changed)
        m_changed(inhibited);
}

} // namespace canvasfall
