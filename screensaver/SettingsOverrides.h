#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace canvasfall {

class SettingsStore;

// A command-line option that stands in for one stored setting for a single run, such as
// "--speed 30000" for Speed or "--no-clock" for Calendar. XScreenSaver's settings dialog passes
// these, so a person can try options there without changing what the settings dialog stored.
struct OverrideOption {
    const char* name; // without its leading dashes
    const char* key; // the setting it stands in for
    const char* fixedValue; // the value a switch such as "--no-clock" gives; nullptr: takes one
    const char* meaning; // for "--help", in English: translate("SettingsOverrides", meaning)
};

// Every option, in the order "--help" lists them.
std::span<const OverrideOption> overrideOptions();

// The option of that name (without dashes, compared exactly); nullptr for any other name.
const OverrideOption* findOverrideOption(std::string_view name);

// Settings given on the command line. The screensaver's load step reads them instead of the
// stored values; nothing here is ever written to the store, so they last for one run.
class SettingsOverrides {
public:
    void set(const std::string& key, const std::string& value);

    // The given value for a key (compared without regard to case), if any.
    std::optional<std::string> value(std::string_view key) const;
    bool isEmpty() const { return m_values.empty(); }

    // The given value when there is one, else what the store holds (or defaultText), so a reader
    // cannot tell an override from a stored value.
    std::string read(
        const SettingsStore& store, std::string_view key, std::string_view defaultText) const;
    std::optional<std::int16_t> readInt16(
        const SettingsStore& store, std::string_view key, std::string_view defaultText) const;

private:
    std::map<std::string, std::string> m_values; // by the key in lower case
};

} // namespace canvasfall
