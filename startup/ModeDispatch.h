#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace canvasfall {

// What the screensaver host asked for on the command line.
enum class Mode {
    Run, // nothing, or "/s": the full-screen screensaver
    Preview, // "/p" and the host's preview window
    Configure, // "/c": the settings dialog
    Password, // "/a": the host's password dialog
    None, // any other switch, or a second run while one is on screen: end at once
};

struct ModeChoice {
    Mode mode = Mode::None;
    unsigned long windowId = 0; // the preview window; 0 when the command line names none
};

// Facts about the desktop that the second-instance rule needs. They are asked only for "/s".
struct DesktopFacts {
    std::function<bool()> hostDialogOpen; // a window titled "Display Properties" exists
    std::function<bool()> anotherInstanceRunning;
};

inline constexpr const char* HostDialogTitle = "Display Properties";

// The words joined by single blanks, empty words included, as they stood on the command line.
std::string joinWords(const std::vector<std::string>& words);

// The arguments (UTF-8) joined by blanks, without blanks at either end, and in lower case.
std::string normaliseCommandLine(const std::vector<std::string>& arguments);

// The first two bytes of the normalised command line (fewer when it is shorter). Every switch is
// two ASCII characters and no byte of a longer UTF-8 character is ASCII, so bytes select the
// same switches as characters would.
std::string_view switchOf(std::string_view normalisedCommandLine);

// The number at the end of the command line: the longest tail that reads as a decimal number
// (blanks before it allowed), rounded to a whole number. Tails that are not a valid window id
// (negative, or beyond 32 bits) give 0, as does a command line with no number at its end.
unsigned long windowIdFromTail(std::string_view normalisedCommandLine);

// The mode for the arguments after the program's name. Only the first two characters of the
// switch count: "/c:1234" configures and "/screen" runs, while "-s" or a bare "s" does nothing.
// A "/s" run while another instance runs and no host dialog is open ends at once, so a second
// screensaver never covers the first; a run without a switch always starts.
ModeChoice chooseMode(const std::vector<std::string>& arguments, const DesktopFacts& facts);

} // namespace canvasfall
