#pragma once

#include "SettingEntry.h"
#include "WriteResult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace canvasfall {

// The per-user store of options, as the screensaver and the dialog read and write it: texts by
// key. Key names match without regard to case and values are kept exactly as written. A write of
// several keys stores all of them or none, and two processes writing at once never lose each
// other's keys. Where the texts live (a file, the registry) is the implementation's affair.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or nothing when the key (or the whole store) is missing.
    std::optional<std::string> value(std::string_view key) const { return storedValue(key); }

    // The stored text, or defaultText when the key is missing.
    std::string read(std::string_view key, std::string_view defaultText) const;
    bool contains(std::string_view key) const { return value(key).has_value(); }

    // The stored text as a 16-bit signed integer. A text that is not a decimal integer in that
    // range counts as missing, so defaultText applies; a bad defaultText gives std::nullopt.
    std::optional<std::int16_t> readInt16(std::string_view key, std::string_view defaultText) const;

    WriteResult write(std::string_view key, std::string_view value);
    // Writes several keys at once, in the order given: either all of them are stored or none is.
    WriteResult write(const std::vector<SettingEntry>& entries) { return storeValues(entries); }

    // Where a person finds the settings to change them by hand, such as the file's path.
    virtual std::string location() const = 0;

private:
    virtual std::optional<std::string> storedValue(std::string_view key) const = 0;
    virtual WriteResult storeValues(const std::vector<SettingEntry>& entries) = 0;
};

} // namespace canvasfall
