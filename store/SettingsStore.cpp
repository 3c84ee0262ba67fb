/*
 * Builds the public reads and writes on the two private virtuals, so a store supplies only
 * storedValue and storeValues.
 */
#include "SettingsStore.h"

#include "Int16Text.h"

namespace canvasfall {

std::string SettingsStore::read(std::string_view key, std::string_view defaultText) const
{
    return value(key).value_or(std::string(defaultText));
}

std::optional<std::int16_t> SettingsStore::readInt16(
    std::string_view key, std::string_view defaultText) const
{
    // A stored text that is not an int16 falls back to defaultText: with abc stored and default 5,
    // the result is 5.
    if (const std::optional<std::string> stored = value(key)) {
        if (const std::optional<std::int16_t> number = int16FromText(*stored))
            return number;
    }
    return int16FromText(defaultText);
}

WriteResult SettingsStore::write(std::string_view key, std::string_view value)
{
    return storeValues({ { std::string(key), std::string(value) } });
}

} // namespace canvasfall
