#include "IdleMonitor.h"

#include "MutterIdleMonitor.h"
#include "WaylandIdleMonitor.h"
#include "X11IdleMonitor.h"

#include <cstdlib>

namespace canvasfall {

namespace {

bool variableSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

std::unique_ptr<IdleMonitor> connectIdleMonitor(
    sd_event* loop, SessionBus& bus, std::string& whyNot, bool& lasting)
{
    std::string reasons;
    std::string reason;
    bool reached = false;
    const auto note
        = [&](const std::string& why) { reasons += (reasons.empty() ? "" : "; ") + why; };
    // In a Wayland session the X server (Xwayland) sees only the input of X11 programs.
    if (variableSet("WAYLAND_DISPLAY")) {
        if (auto monitor = WaylandIdleMonitor::connect(loop, reason, reached))
            return monitor;
        note(reason);
        if (auto monitor = MutterIdleMonitor::connect(bus, reason))
            return monitor;
        note(reason);
    } else if (variableSet("DISPLAY")) {
        if (auto monitor = X11IdleMonitor::connect(loop, reason, reached))
            return monitor;
        note(reason);
    } else {
        note("neither WAYLAND_DISPLAY nor DISPLAY is set");
    }
    whyNot = reasons;
    // A compositor that answered without an idle protocol, with GNOME's idle monitor not on the
    // bus either (GNOME's shell offers it before it takes clients), stays so while it runs.
    lasting = reached;
    return nullptr;
}

} // namespace canvasfall
