/*
 * Holds settings in a map keyed by the ASCII-lowercased key, so "Foo" and "foo" reach one entry.
 */
#include "SessionSettingsStore.h"

#include "store/Utf8Text.h"

namespace canvasfall::win32 {

std::optional<std::string> SessionSettingsStore::storedValue(std::string_view key) const
{
    const auto found = m_values.find(asciiLowerCase(key));
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

WriteResult SessionSettingsStore::storeValues(const std::vector<SettingEntry>& entries)
{
    // Duplicates in one call: the last entry wins; nothing here can fail.
    for (const SettingEntry& entry : entries)
        m_values[asciiLowerCase(entry.first)] = entry.second;
    return WriteResult::success();
}

} // namespace canvasfall::win32
