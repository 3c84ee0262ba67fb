#pragma once

#include "SettingsOverrides.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace canvasfall {

// Where a run started with the host's option forms paints.
enum class Placement {
    FullScreen, // no window named: the full-screen screensaver, as without a switch
    HostWindow, // inside the window whose id is given
    RootWindow, // "--root" without XSCREENSAVER_WINDOW: the screen's root window
};

// What the command-line forms of a Linux screensaver host ask for: XScreenSaver starts a program
// with "--root" (or "-root") and names its window in XSCREENSAVER_WINDOW; its settings dialog
// previews with "--window-id ID". Options such as "--speed N" stand in for stored settings.
struct HostArguments {
    Placement placement = Placement::FullScreen;
    unsigned long windowId = 0; // for Placement::HostWindow
    SettingsOverrides overrides;
    bool help = false;
    QString error; // not empty: the arguments cannot be followed, and this says why
};

// True when the first argument is one of the host's option forms (including "--help"), as
// opposed to a "/x" switch. "-s" and other single letters are not: they still select nothing.
bool isHostCommandLine(const QStringList& arguments);

// Reads the arguments after the program's name. xscreensaverWindow is the value of the
// XSCREENSAVER_WINDOW variable, std::nullopt when it is not set. "--window-id" wins over
// "--root" in whatever order they come, as the host's dialog appends it to "--root".
HostArguments parseHostArguments(
    const QStringList& arguments, const std::optional<QString>& xscreensaverWindow);

// A window id written in decimal or as 0x hex (the two forms hosts use), 1 to 0xFFFFFFFF.
std::optional<unsigned long> parseWindowId(const QString& text);

// The "--help" lines of these forms.
QString hostUsageText();

} // namespace canvasfall
