#pragma once

#include <QString>
#include <functional>

namespace canvasfall {

// Which display a mode needs: any display Qt can show windows on, or an X display, for the
// modes that paint inside another program's X window.
enum class DisplayNeed { Any, X11 };

// The environment variables that decide where Qt shows its windows.
struct DisplayEnvironment {
    QString qpaPlatform; // QT_QPA_PLATFORM
    QString display; // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString runtimeDir; // XDG_RUNTIME_DIR

    static DisplayEnvironment fromProcess();
};

// The questions about the system that the check asks; a test answers them itself.
struct DisplaySystem {
    std::function<bool(const QString& displayName)> x11DisplayOpens;
    std::function<bool(const QString& path)> isSocket;
    std::function<bool()> waylandPluginInstalled;

    static DisplaySystem real();
};

struct DisplayCheck {
    QString problem; // empty when Qt can show windows; else one line naming what is missing
    QString platform; // not empty: the Qt platform to ask for, because Qt would not pick it
};

// Whether Qt will find a display for a mode, asked before Qt starts: without one, Qt ends the
// program with an abort and a hint to reinstall it. Platforms that need no display (offscreen,
// minimal, ...) pass. With no platform named, Qt tries X first; when only a Wayland display can
// be used, the check names Wayland so that Qt does not fail on the missing X display.
DisplayCheck checkDisplay(
    const DisplayEnvironment& environment, const DisplaySystem& system, DisplayNeed need);

} // namespace canvasfall
