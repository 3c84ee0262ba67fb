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
    sd_event* loop, SessionBus& bus, std::string& whyNot)
{
    std::string reasons;
    std::string reason;
    const auto note
        = [&](const std::string& why) { reasons += (reasons.empty() ? "" : "; ") + why; };
    // In a Wayland session the X server (Xwayland) sees only the input of X11 programs.
    if (variableSet("WAYLAND_DISPLAY")) {
        if (auto monitor = WaylandIdleMonitor::connect(loop, reason))
            return monitor;
        note(reason);
        if (auto monitor = MutterIdleMonitor::connect(bus, reason))
            return monitor;
        note(reason);
    } else if (variableSet("DISPLAY")) {
        if (auto monitor = X11IdleMonitor::connect(loop, reason))
            return monitor;
        note(reason);
    } else {
        note("neither WAYLAND_DISPLAY nor DISPLAY is set");
    }
    whyNot = reasons;
    return nullptr;
}

} // namespace canvasfall
