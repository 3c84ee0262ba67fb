#pragma once

#include "screensaver/SettingsOverrides.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace canvasfall {

// Where a run paints.
enum class Placement {
    FullScreen, // no window named: the full-screen screensaver
    HostWindow, // inside the window whose id is given
    RootWindow, // "--root" without XSCREENSAVER_WINDOW: a window of its own over the root window
};

// Everything the command line asks for. The switch ("/s", "/c", "/p ID", ...) keeps the host
// protocol's rules; the options may stand before or after it, in any order. XScreenSaver starts
// a program with "--root" (or "-root") and names its window in XSCREENSAVER_WINDOW; its settings
// dialog previews with "--window-id ID". Options such as "--speed N" stand in for stored settings.
struct CommandLine {
    std::vector<std::string>
        switchWords; // the arguments that are not options, for the switch rules
    Placement placement = Placement::FullScreen;
    unsigned long windowId = 0; // for Placement::HostWindow
    SettingsOverrides overrides;
    bool help = false;
    bool version = false;
    std::string error; // not empty: the arguments cannot be followed, and this says why
};

// Reads the arguments after the program's name, in UTF-8. An argument that begins with a dash is
// an option and must be one the program knows; every other argument belongs to the switch.
// xscreensaverWindow is the value of the XSCREENSAVER_WINDOW variable, std::nullopt when it is
// not set. "--window-id" wins over "--root" in whatever order they come, as the host's dialog
// appends it to "--root". Options for a run are refused beside a switch that opens no run.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
    const std::optional<std::string>& xscreensaverWindow);

// Reads the arguments as Windows starts a screensaver: the switch is read from the command line as
// it stands, options and all, so only a switch of the host's table opens anything, and "-root" or
// "--delay 7" alone is a switch outside it, which opens nothing. After a switch that opens a run,
// the options still stand in for stored settings; the X11 hosts' windows ("--root",
// "--window-id") mean nothing there, and the run covers the screen.
CommandLine parseHostSwitches(const std::vector<std::string>& arguments);

// A window id written in decimal or as 0x hex (the two forms hosts use), 1 to 0xFFFFFFFF.
std::optional<unsigned long> parseWindowId(std::string_view text);

// Every form the program accepts, for "--help".
std::string usageText(std::string_view programName);

// "canvasfall 1.1.0", for "--version".
std::string versionText();

} // namespace canvasfall
