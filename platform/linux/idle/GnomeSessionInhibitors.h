#pragma once

#include "SystemHandles.h"

#include <cstdint>
#include <functional>
#include <string>

namespace canvasfall {

// The holds that programs take through GNOME's session manager: on GNOME, video players and
// presentation programs call org.gnome.SessionManager's Inhibit with the idle flag, not
// org.freedesktop.ScreenSaver, and GNOME's idle monitor reports idleness all the same. The
// watcher asks the session manager whether the idle flag is held when it starts, and again each
// time an inhibitor is added or removed or the session manager comes or goes: it follows signals
// and never polls. Where no session manager is on the bus nothing is held.
class GnomeSessionInhibitors {
public:
    static constexpr const char* Service = "org.gnome.SessionManager";
    static constexpr const char* Path = "/org/gnome/SessionManager";
    static constexpr const char* Interface = "org.gnome.SessionManager";
    // The flag of Inhibit and IsInhibited that keeps the session from being marked idle.
    static constexpr std::uint32_t IdleFlag = 8;

    // Told when the idle flag becomes held (true) or is let go (false).
    using InhibitedChanged = std::function<void(bool inhibited)>;

    explicit GnomeSessionInhibitors(InhibitedChanged changed);
    ~GnomeSessionInhibitors();
    GnomeSessionInhibitors(const GnomeSessionInhibitors&) = delete;
    GnomeSessionInhibitors& operator=(const GnomeSessionInhibitors&) = delete;

    // Starts following the session manager on the bus; false when the bus refuses to tell,
    // with the reason in whyNot.
    bool follow(sd_bus* bus, std::string& whyNot);

    bool inhibited() const { return m_inhibited; }

private:
    static int somethingChanged(sd_bus_message* message, void* inhibitors, sd_bus_error*);
    static int answered(sd_bus_message* reply, void* inhibitors, sd_bus_error*);
    // Asks IsInhibited again; an answer still on its way is no longer wanted.
    void ask();
    void set(bool inhibited);

    InhibitedChanged m_changed;
    sd_bus* m_bus = nullptr;
    BusSlot m_added;
    BusSlot m_removed;
    BusSlot m_owner;
    BusSlot m_question;
    bool m_inhibited = false;
};

} // namespace canvasfall
