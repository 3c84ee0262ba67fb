#pragma once

#include "SystemHandles.h"
#include "startup/InhibitorList.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace canvasfall {

// org.freedesktop.ScreenSaver on the session bus, offered by the idle watcher on an X11 desktop
// that has no screensaver of its own: video players, browsers and presentation programs call
// Inhibit while they play and UnInhibit when they stop, and expect the screensaver to stay away
// in between. A hold whose program leaves the bus is dropped.
class ScreenSaverService {
public:
    static constexpr const char* ServiceName = "org.freedesktop.ScreenSaver";

    // Told when some program starts holding the screensaver off (true) or the last one has let
    // go (false).
    using InhibitedChanged = std::function<void(bool inhibited)>;

    explicit ScreenSaverService(InhibitedChanged changed);
    ~ScreenSaverService();
    ScreenSaverService(const ScreenSaverService&) = delete;
    ScreenSaverService& operator=(const ScreenSaverService&) = delete;

    // Takes the name on the bus. False when another program owns it (the desktop's own
    // screensaver), with the reason in whyNot.
    bool offer(sd_bus* bus, std::string& whyNot);

    bool inhibited() const { return !m_holds.empty(); }
    // Whether a run is on screen, as GetActive tells.
    void setActive(bool active);

private:
    // A program that holds the screensaver off, followed until it leaves the bus.
    struct Client {
        ScreenSaverService* service;
        std::string name;
        BusTrack track;
    };

    static int inhibit(sd_bus_message* call, void* service, sd_bus_error*);
    static int unInhibit(sd_bus_message* call, void* service, sd_bus_error*);
    static int getActive(sd_bus_message* call, void* service, sd_bus_error*);
    static int clientGone(sd_bus_track*, void* client);
    // False when the caller has already left the bus.
    bool follow(const std::string& client, sd_bus_message* call);
    void clientLeft(const std::string& client);
    void report(bool wasInhibited);

    InhibitedChanged m_changed;
    sd_bus* m_bus = nullptr;
    std::vector<BusSlot> m_objects;
    InhibitorList m_holds;
    std::map<std::string, std::unique_ptr<Client>> m_clients;
    bool m_active = false;
};

} // namespace canvasfall
