// The command line on any arguments: reading it must not fault, and what it accepts must be
// something the program can follow: a host window id the host protocol allows, and options only
// with values the dialog could have stored.

#include "startup/CommandLine.h"
#include "store/Int16Text.h"
#include "store/SettingsTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace canvasfall;

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

bool isAllowedOverride(const OverrideOption& option, const std::string& value)
{
    if (option.fixedValue)
        return true; // another option for the same key may have given its fixed value
    const SettingSpec* setting = findSetting(option.key);
    const std::optional<std::int16_t> number = int16FromText(value);
    return setting && number && *number >= setting->minimum && *number <= setting->maximum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The arguments, separated by NUL bytes as in the process's own argument block. The first
    // one is XSCREENSAVER_WINDOW's value when it starts with '=', so that both forms are tried.
    std::vector<std::string> arguments;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::optional<std::string> xscreensaverWindow;
    if (!arguments.empty() && arguments.front().starts_with('=')) {
        xscreensaverWindow = arguments.front().substr(1);
        arguments.erase(arguments.begin());
    }

    const CommandLine line = parseCommandLine(arguments, xscreensaverWindow);
    if (!line.error.empty())
        return 0;
    if (line.placement == Placement::HostWindow
        && (line.windowId == 0 || line.windowId > 0xFFFFFFFFUL))
        fail("An accepted window id outside 1 to 0xFFFFFFFF", std::to_string(line.windowId));
    for (const OverrideOption& option : overrideOptions()) {
        if (const std::optional<std::string> value = line.overrides.value(option.key);
            value && !isAllowedOverride(option, *value))
            fail("An accepted option value the dialog could not store",
                std::string(option.key) + "=" + *value);
    }
    for (const std::string& argument : arguments) {
        if (const std::optional<unsigned long> id = parseWindowId(argument);
            id && parseWindowId(std::to_string(*id)) != id)
            fail("A window id that does not read back", argument);
    }
    return 0;
}
