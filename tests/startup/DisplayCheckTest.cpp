/*
 * Checks checkDisplay, which takes the display variables, a probe of the system and what the run
 * needs. It returns either a one-line problem naming what is missing, or an empty problem with the
 * Qt platform to force, if any. FakeSystem answers the three probes from its sets and flag. Each
 * case pairs one environment with one fake system and compares both result strings.
 */
#include "platform/qt/system/DisplayCheck.h"

#include <QSet>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

// A system with the X displays and sockets a case names.
struct FakeSystem {
    // X display names that can be opened; any other name counts as one that cannot.
    QSet<QString> x11Displays;
    // Full socket paths that exist. The Wayland cases expect the path to be XDG_RUNTIME_DIR joined
    // with WAYLAND_DISPLAY, or WAYLAND_DISPLAY itself when it is absolute.
    QSet<QString> sockets;
    // Whether Qt's Wayland platform plugin is installed; it defaults to true, so NoDisplays has
    // it.
    bool waylandPlugin = true;

    // The lambdas capture this, so the returned DisplaySystem is only good while this FakeSystem
    // lives. In the test it lives in the parameter for the whole call.
    DisplaySystem system() const
    {
        return { [this](const QString& name) { return x11Displays.contains(name); },
            [this](const QString& path) { return sockets.contains(path); },
            [this] { return waylandPlugin; } };
    }
};

struct DisplayCase {
    const char* name;
    // Judging by the cases, the fields are in order QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY and
    // XDG_RUNTIME_DIR, with empty meaning unset.
    DisplayEnvironment environment;
    FakeSystem system;
    DisplayNeed need;
    // The line is compared whole, prefix included. The prefix gains "(QT_QPA_PLATFORM=xcb)" when a
    // platform was named, and changes when the need is X11.
    const char* problem; // empty: Qt can start; else the whole line
    // Empty: Qt is left to choose. "wayland" is expected only when no platform was named and the X
    // display cannot be used or is not set.
    const char* platform;
};

void PrintTo(const DisplayCase& c, std::ostream* out)
{
    *out << c.name;
}

class DisplayCheckTest : public testing::TestWithParam<DisplayCase> { };

TEST_P(DisplayCheckTest, NamesWhatIsMissing)
{
    const DisplayCase& c = GetParam();
    const DisplayCheck check = checkDisplay(c.environment, c.system.system(), c.need);
    // The QString results are turned into std::string so gtest can compare them with the case's C
    // strings and print both on failure.
    EXPECT_EQ(check.problem.toStdString(), c.problem);
    EXPECT_EQ(check.platform.toStdString(), c.platform);
}

const FakeSystem NoDisplays;
// One working X display ":0", no Wayland socket, and the plugin installed.
const FakeSystem X11Only { { ":0" }, {}, true };
const FakeSystem WaylandOnly { {}, { "/run/user/1000/wayland-0" }, true };
const FakeSystem WaylandWithoutPlugin { {}, { "/run/user/1000/wayland-0" }, false };
const FakeSystem Both { { ":0" }, { "/run/user/1000/wayland-0" }, true };
const DisplayEnvironment Nothing {};
const DisplayEnvironment X11Session { {}, ":0", {}, "/run/user/1000" };
const DisplayEnvironment WaylandSession { {}, {}, "wayland-0", "/run/user/1000" };
// Both DISPLAY and WAYLAND_DISPLAY are set. With Both the cases expect X11 to be kept (empty
// platform), and with WaylandOnly, where ":0" cannot be opened, the platform "wayland".
const DisplayEnvironment Mixed { {}, ":0", "wayland-0", "/run/user/1000" };

// clang-format off
INSTANTIATE_TEST_SUITE_P(Environments, DisplayCheckTest, testing::Values(
    DisplayCase { "nothing_set", Nothing, NoDisplays, DisplayNeed::Any,
        "no display to show windows on: DISPLAY is not set, and WAYLAND_DISPLAY is not set", "" },
    DisplayCase { "x11", X11Session, X11Only, DisplayNeed::Any, "", "" },
    DisplayCase { "x11_display_gone", X11Session, NoDisplays, DisplayNeed::Any,
        "no display to show windows on: the X display \":0\" cannot be opened, and WAYLAND_DISPLAY is not set", "" },
    // Qt would try X first and abort; it is told to use Wayland.
    DisplayCase { "wayland_only", WaylandSession, WaylandOnly, DisplayNeed::Any, "", "wayland" },
    DisplayCase { "both_prefers_x11", Mixed, Both, DisplayNeed::Any, "", "" },
    DisplayCase { "stale_x11_beside_wayland", Mixed, WaylandOnly, DisplayNeed::Any, "", "wayland" },
    DisplayCase { "wayland_socket_missing", WaylandSession, NoDisplays, DisplayNeed::Any,
        "no display to show windows on: DISPLAY is not set, and the Wayland display \"/run/user/1000/wayland-0\" does not exist", "" },
    DisplayCase { "wayland_without_runtime_folder", { {}, {}, "wayland-0", {} }, WaylandOnly, DisplayNeed::Any,
        "no display to show windows on: DISPLAY is not set, and XDG_RUNTIME_DIR, where the Wayland display \"wayland-0\" would be, is not set", "" },
    DisplayCase { "wayland_absolute_socket", { {}, {}, "/run/user/1000/wayland-0", {} }, WaylandOnly, DisplayNeed::Any, "", "wayland" },
    DisplayCase { "wayland_without_qt_plugin", WaylandSession, WaylandWithoutPlugin, DisplayNeed::Any,
        "no display to show windows on: DISPLAY is not set, and Qt's Wayland platform (package qt6-wayland) is not installed", "" },
    DisplayCase { "offscreen_needs_nothing", { "offscreen", {}, {}, {} }, NoDisplays, DisplayNeed::Any, "", "" },
    DisplayCase { "offscreen_with_options", { "offscreen:configfile=a.json", {}, {}, {} }, NoDisplays, DisplayNeed::X11, "", "" },
    DisplayCase { "named_xcb_without_x11", { "xcb", {}, "wayland-0", "/run/user/1000" }, WaylandOnly, DisplayNeed::Any,
        "no display to show windows on (QT_QPA_PLATFORM=xcb): DISPLAY is not set", "" },
    DisplayCase { "named_wayland_kept", { "wayland", ":0", "wayland-0", "/run/user/1000" }, Both, DisplayNeed::Any, "", "" },
    DisplayCase { "named_fallback_list", { "wayland;xcb", ":0", {}, {} }, X11Only, DisplayNeed::Any, "", "" },
    DisplayCase { "host_window_needs_x11", WaylandSession, WaylandOnly, DisplayNeed::X11,
        "painting in a host's window needs an X display: DISPLAY is not set", "" },
    DisplayCase { "host_window_on_x11", X11Session, X11Only, DisplayNeed::X11, "", "" }),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace canvasfall
