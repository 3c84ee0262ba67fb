/*
 * Turns the arguments after the program's name into a CommandLine. Arguments without a leading
 * dash are collected as switch words. Every dashed argument must be help, version, a window option
 * or an override option from the table, and numeric values are checked against their setting's
 * range. After the loop, run options are refused unless the switch words choose a run, and the
 * window id, --root and XSCREENSAVER_WINDOW are settled into one placement. usageText builds its
 * option lines from the same override table, so the ranges it prints are the ones numberInRange
 * enforces.
 */
#include "CommandLine.h"

#include "ModeDispatch.h"
#include "store/Int16Text.h"
#include "store/SettingsTable.h"
#include "store/Translation.h"
#include "store/Utf8Text.h"

#include <algorithm>
#include <cassert>
#include <charconv>

namespace canvasfall {

namespace {

// Compared with optionName's result, so "-root" and "--root" both match, as do "-window-id" and
// "--window-id".
constexpr std::string_view WindowIdOption = "window-id";
constexpr std::string_view RootOption = "root";
constexpr std::string_view HelpOption = "help";
// "-h", as nearly every program on the system takes it.
constexpr std::string_view ShortHelpOption = "h";
constexpr std::string_view VersionOption = "version";

// The column in which "--help" starts an option's meaning.
constexpr std::size_t MeaningColumn = 19;

// The option's name without its one or two leading dashes; empty for anything else.
std::string_view optionName(std::string_view argument)
{
    // The double dash is tested first; otherwise "--root" would become "-root". A third dash stays
    // in the name: "---root" gives "-root", which matches no constant here.
    if (argument.starts_with("--"))
        return argument.substr(2);
    if (argument.starts_with('-'))
        return argument.substr(1);
    return {};
}

// A lone "-" also counts as an option; its name is empty.
bool isOption(std::string_view argument)
{
    return argument.starts_with('-');
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// The value of a numeric option, when it is a whole number inside the range the dialog offers
// for its setting: a run must never get a value the dialog could not have stored. Every range
// lies inside the 16 bits a stored setting is read as.
std::optional<int> numberInRange(std::string_view text, const SettingSpec& setting)
{
    // The value must be readable as a 16-bit number and lie inside the setting's minimum and
    // maximum. For a range of 1 to 10, "12" is read as 12 and refused, and text that int16FromText
    // cannot read is refused too.
    const std::optional<std::int16_t> value = int16FromText(text);
    if (!value || *value < setting.minimum || *value > setting.maximum)
        return std::nullopt;
    return *value;
}

// Only a run paints, so only a run can use a window or the options that stand in for settings.
bool switchOpensARun(const std::vector<std::string>& switchWords)
{
    // The mode is chosen as if both desktop facts were false, because only the mode the switch
    // words name matters here. No switch words at all (Mode::None) counts as a run, as a bare
    // start runs full screen.
    const DesktopFacts noFacts { [] { return false; }, [] { return false; } };
    const Mode mode = chooseMode(switchWords, noFacts).mode;
    return mode == Mode::Run || mode == Mode::None;
}

// Empty text is refused, so a blank id or "0x" alone fails before from_chars is reached.
bool allOf(std::string_view text, bool (*belongs)(char))
{
    return !text.empty() && std::all_of(text.begin(), text.end(), belongs);
}

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::optional<unsigned long> parseWindowId(std::string_view text)
{
    text = withoutBlanks(text);
    // std::from_chars takes no "0x" prefix, so the prefix is removed and the base changed to 16.
    // The digit checks also keep out signs and blanks inside the id.
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
        if (!allOf(text, isHexDigit))
            return std::nullopt;
    } else if (!allOf(text, isDecimalDigit)) {
        return std::nullopt;
    }
    // Read into unsigned long long so that values up to 0xFFFFFFFF fit wherever unsigned long is
    // 32 bits. A digit string too long even for that makes from_chars report an error. "0" and
    // "0x100000000" both parse but are refused by the range test.
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || value == 0 || value > 0xFFFFFFFFULL)
        return std::nullopt;
    return static_cast<unsigned long>(value);
}

CommandLine parseCommandLine(
    const std::vector<std::string>& arguments, const std::optional<std::string>& xscreensaverWindow)
{
    CommandLine result;
    bool root = false;
    std::optional<unsigned long> windowId;
    std::string firstRunOption; // as written, for the message when no run uses it

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!isOption(argument)) {
            result.switchWords.push_back(argument);
            continue;
        }
        const std::string_view name = optionName(argument);
        // The next argument is taken as the value whatever it looks like: "--window-id --root"
        // fails because "--root" is not a window id.
        const bool hasValue = i + 1 < arguments.size();

        // Help and version do not set firstRunOption, so they may stand beside any switch.
        if (name == HelpOption || name == ShortHelpOption) {
            result.help = true;
            continue;
        }
        if (name == VersionOption) {
            result.version = true;
            continue;
        }
        // Any other option, even an unknown one, is for a run. Only the first is remembered, with
        // its dashes, for the message after the loop.
        if (firstRunOption.empty())
            firstRunOption = argument;
        if (name == RootOption) {
            root = true;
        } else if (name == WindowIdOption) {
            if (!hasValue) {
                result.error
                    = withValues(translate("CommandLine", "%1 needs a window id"), { argument });
                return result;
            }
            // ++i consumes the value so the loop does not read it as a switch word. A later
            // --window-id replaces an earlier one.
            windowId = parseWindowId(arguments[++i]);
            if (!windowId) {
                result.error = withValues(
                    translate("CommandLine", "%1: %2 is not a window id (decimal or 0x hex)"),
                    { argument, quoted(arguments[i]) });
                return result;
            }
        } else if (const OverrideOption* option = findOverrideOption(name)) {
            // An option with a fixed value takes no argument, so the argument after it is read as
            // usual.
            if (option->fixedValue) {
                result.overrides.set(option->key, option->fixedValue);
                continue;
            }
            const SettingSpec* setting = findSetting(option->key);
            // Every override option that takes a number must name a setting in the table.
            assert(setting);
            if (!hasValue) {
                result.error
                    = withValues(translate("CommandLine", "%1 needs a whole number from %2 to %3"),
                        { argument, std::to_string(setting->minimum),
                            std::to_string(setting->maximum) });
                return result;
            }
            const std::string& text = arguments[++i];
            const std::optional<int> value = numberInRange(text, *setting);
            if (!value) {
                result.error = withValues(
                    translate("CommandLine", "%1 needs a whole number from %2 to %3, not %4"),
                    { argument, std::to_string(setting->minimum), std::to_string(setting->maximum),
                        quoted(text) });
                return result;
            }
            // The stored value is the parsed number rewritten as decimal text, not the argument as
            // written.
            result.overrides.set(option->key, std::to_string(*value));
        } else {
            result.error
                = withValues(translate("CommandLine", "unknown option %1"), { quoted(argument) });
            return result;
        }
    }

    // Checked only after the loop, because the switch may come after the options. For example,
    // "--root /c" reports "--root" together with the quoted switch words "/c".
    if (!firstRunOption.empty() && !switchOpensARun(result.switchWords)) {
        result.error = withValues(translate("CommandLine", "%1 is for a run, not for %2"),
            { firstRunOption, quoted(withoutBlanks(joinWords(result.switchWords))) });
        return result;
    }

    // Settled after the loop, so --window-id wins over --root in any order. XSCREENSAVER_WINDOW is
    // consulted only with --root; a bad value there is an error, not a fallback to the root
    // window.
    if (windowId) {
        result.placement = Placement::HostWindow;
        result.windowId = *windowId;
    } else if (root && xscreensaverWindow) {
        windowId = parseWindowId(*xscreensaverWindow);
        if (!windowId) {
            result.error
                = withValues(translate("CommandLine", "XSCREENSAVER_WINDOW=%1 is not a window id"),
                    { quoted(*xscreensaverWindow) });
            return result;
        }
        result.placement = Placement::HostWindow;
        result.windowId = *windowId;
    } else if (root) {
        result.placement = Placement::RootWindow;
    }
    return result;
}

CommandLine parseHostSwitches(const std::vector<std::string>& arguments)
{
    // No XSCREENSAVER_WINDOW is passed, and the placement and window id are then reset to full
    // screen, so --root and --window-id have no effect. The switch words are replaced by every
    // argument, options included, but any error from the parse is kept.
    CommandLine result = parseCommandLine(arguments, std::nullopt);
    result.switchWords = arguments;
    result.placement = Placement::FullScreen;
    result.windowId = 0;
    return result;
}

std::string usageText(std::string_view programName)
{
    std::string text = withValues(
        translate("CommandLine",
            "Usage: %1 [switch] [option...]\n"
            "\n"
            "Canvasfall paints your pictures onto the screen, region by region.\n"
            "\n"
            "Switches (case does not matter; only the first two characters count):\n"
            "  (none), /s        run the screensaver full screen\n"
            "  /p ID, /p:ID      show the preview inside the host's window ID (decimal)\n"
            "  /c, /c:ID, /c ID  open the settings dialog\n"
            "  /a                password: locking belongs to the system's screen locker\n"
            "\n"
            "Any other switch ends the program at once. A \"/s\" run while another instance is\n"
            "running ends at once, unless a window titled \"Display Properties\" is open.\n"
            "\n"
            "While it runs, any key other than S, N and Q ends it (S starts the music, N skips to\n"
            "the next song, Q stops the music), as do a click outside the picture, a double-click\n"
            "on it, or a few mouse movements outside it.\n"
            "\n"
            "Options (one or two leading dashes, before or after the switch):\n"
            "  -h, --help         show this text\n"
            "  --version          show the version\n"
            "  --root             paint in the window named by XSCREENSAVER_WINDOW, or in a\n"
            "                     window of its own over the whole screen when it is not set\n"
            "  --window-id ID     paint in window ID (decimal or 0x hex); wins over --root\n"
            "  --idle             watch for idleness and start a run after IdleMinutes without\n"
            "                     input (alone on the command line)\n"
            "  In a host's window the run takes no input and ends on SIGTERM.\n"
            "\n"
            "Options for one run, with or without /s, --root or --window-id (not stored):\n"),
        { programName });
    // One line per override option: the form, padded with spaces to MeaningColumn, then its
    // translated meaning. A 9-character form such as "--speed N" gets 10 spaces; a form of 19 or
    // more characters is not padded, and the meaning follows it directly.
    for (const OverrideOption& option : overrideOptions()) {
        std::string form = "--" + std::string(option.name);
        if (!option.fixedValue)
            form += " N";
        if (form.size() < MeaningColumn)
            form.resize(MeaningColumn, ' ');
        std::string meaning = translate("SettingsOverrides", option.meaning);
        const SettingSpec* setting = findSetting(option.key);
        // The range is shown only for options that take a number and whose setting is found in the
        // table.
        if (!option.fixedValue && setting)
            meaning = withValues(translate("CommandLine", "%1 to %2: %3"),
                { std::to_string(setting->minimum), std::to_string(setting->maximum), meaning });
        text += "  " + form + meaning + "\n";
    }
    text += translate("CommandLine",
        "\n"
        "Any other argument that begins with a dash, or a value outside its range, ends the\n"
        "program with status 2 and a line that names it.\n"
        "\n"
        "Environment:\n"
        "  CANVASFALL_DATA_DIR   folder of List.txt, default.jpg and 1.mid..10.mid\n"
        "  CANVASFALL_SHARE_DIR  folder of the installed defaults\n"
        "  XDG_CONFIG_HOME       the settings live in Canvasfall/Canvasfall.ini below it\n"
        "  XSCREENSAVER_WINDOW   the window --root paints in\n");
    return text;
}

std::string versionText()
{
    // CANVASFALL_VERSION must expand to a string literal, because it is joined with the literals
    // around it at compile time.
    return "canvasfall " CANVASFALL_VERSION "\n";
}

} // namespace canvasfall
