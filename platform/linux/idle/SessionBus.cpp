/*
 * Opens the user's session bus on the first connection call only, attaches it to the event loop,
 * and keeps either the connection or the failure text for every later call; the destructor flushes
 * and closes it.
 */
#include "SessionBus.h"

#include <cstring>

namespace canvasfall {

SessionBus::SessionBus(sd_event* loop)
    : m_loop(loop)
{
}

SessionBus::~SessionBus()
{
    if (m_bus)
        sd_bus_flush_close_unref(m_bus);
}

sd_bus* SessionBus::connection(std::string& whyNot)
{
    if (!m_tried) {
        m_tried = true;
        sd_bus* bus = nullptr;
        int failure = sd_bus_open_user(&bus);
        if (failure >= 0)
            failure = sd_bus_attach_event(bus, m_loop, SD_EVENT_PRIORITY_NORMAL);
        if (failure >= 0) {
            m_bus = bus;
        } else {
            sd_bus_unref(bus);
            m_failure = std::string("there is no session bus (") + std::strerror(-failure) + ")";
        }
    }
    if (!m_bus)
        whyNot = m_failure;
    return m_bus;
}

} // namespace canvasfall
