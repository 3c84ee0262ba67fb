/*
 * Writes the first-run values from the settings table and decides when the first-run rule applies.
 * Both public writes share one helper and differ only in whether SetReg is included.
 */
#include "FirstRun.h"

#include "SettingsTable.h"

#include <string_view>

namespace canvasfall {

namespace {

// One atomic write: the file never holds half of the first-run values, and SetReg stands last.
WriteResult writeFirstRunValues(SettingsStore& store, bool includeSetReg)
{
    std::vector<SettingEntry> entries;
    for (const SettingSpec& row : settingsTable()) {
        // Rows without a first-run value keep whatever the store holds.
        if (!row.firstRunValue)
            continue;
        if (!includeSetReg && std::string_view(row.key) == Key::SetReg)
            continue;
        entries.emplace_back(row.key, row.firstRunValue);
    }
    // A single store write, so the entries land together in table order.
    return store.write(entries);
}

} // namespace

WriteResult SetRegistry(SettingsStore& store)
{
    return writeFirstRunValues(store, true);
}

WriteResult restoreFirstRunValues(SettingsStore& store)
{
    return writeFirstRunValues(store, false);
}

bool applyFirstRunRule(SettingsStore& store, WriteResult* result)
{
    const SettingSpec* setReg = findSetting(Key::SetReg);
    // A missing SetReg reads as its screensaver default. Only a stored FirstRunDone skips the
    // write.
    if (store.readInt16(Key::SetReg, setReg->screensaverDefault) == FirstRunDone)
        return false;
    WriteResult written = SetRegistry(store);
    if (result)
        *result = written;
    return true;
}

} // namespace canvasfall
