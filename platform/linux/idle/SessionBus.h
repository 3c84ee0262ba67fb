#pragma once

#include <string>
#include <systemd/sd-bus.h>
#include <systemd/sd-event.h>

namespace canvasfall {

// The person's session bus, on the watcher's event loop. It is opened on first use only: a
// Wayland compositor that reports idleness itself needs no bus.
class SessionBus {
public:
    explicit SessionBus(sd_event* loop);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // The connection, or nullptr when there is no session bus, with the reason in whyNot. A
    // failed attempt is not repeated.
    sd_bus* connection(std::string& whyNot);

private:
    sd_event* m_loop;
    sd_bus* m_bus = nullptr;
    bool m_tried = false;
    std::string m_failure;
};

} // namespace canvasfall
