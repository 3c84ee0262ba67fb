#pragma once

#include <QString>
#include <memory>

namespace canvasfall {

// The desktop session the program runs in, as far as a run must deal with it: some desktops show
// something of their own above every window that a run has to clear first, or the run would
// appear behind it and the person's keys would go to it.
class DesktopSession {
public:
    virtual ~DesktopSession() = default;
    // Clears what the desktop shows above the windows (GNOME's Activities overview) before a
    // run's windows appear. Empty when it worked or there was nothing to clear, else the reason
    // in words for the person.
    virtual QString clearWayForRun() = 0;
};

// GNOME Shell's session when its name is on the session bus; elsewhere one with nothing to clear.
// Finding out waits for nothing but the bus daemon's own answer, which comes at once: without a
// bus it costs nothing, on a bus without GNOME Shell a few milliseconds.
std::unique_ptr<DesktopSession> createDesktopSession();

} // namespace canvasfall
