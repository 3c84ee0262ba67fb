/*
 * Chooses the session's idle source from the environment and returns the first monitor that
 * connects. When none connects it returns nullptr, with each failed attempt's reason joined by
 * semicolons into whyNot.
 */
#include "IdleMonitor.h"

#include "MutterIdleMonitor.h"
#include "WaylandIdleMonitor.h"
#include "X11IdleMonitor.h"

namespace canvasfall {

std::unique_ptr<IdleMonitor> connectIdleMonitor(QString* whyNot)
{
    QStringList reasons;
    QString reason;
    // In a Wayland session the X server (Xwayland) sees only the input of X11 programs.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // Under Wayland the compositor's own idle protocol is tried first, and GNOME's bus service
        // is the fallback.
        if (auto monitor = WaylandIdleMonitor::connect(&reason))
            return monitor;
        reasons << reason;
        if (auto monitor = MutterIdleMonitor::connect(&reason))
            return monitor;
        reasons << reason;
    } else if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        if (auto monitor = X11IdleMonitor::connect(&reason))
            return monitor;
        reasons << reason;
    } else {
        reasons << QStringLiteral("neither WAYLAND_DISPLAY nor DISPLAY is set");
    }
    *whyNot = reasons.join(QStringLiteral("; "));
    return nullptr;
}

} // namespace canvasfall
