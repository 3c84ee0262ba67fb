#include "FirstRun.h"

#include "SettingsTable.h"

namespace canvasfall {

namespace {

// One atomic write: the file never holds half of the first-run values, and SetReg stands last.
WriteResult writeFirstRunValues(SettingsStore& store, bool includeSetReg)
{
    QList<std::pair<QString, QString>> entries;
    for (const SettingSpec& row : settingsTable()) {
        if (!row.firstRunValue)
            continue;
        if (!includeSetReg && QLatin1String(row.key) == QLatin1String(Key::SetReg))
            continue;
        entries.append({ QLatin1String(row.key), QLatin1String(row.firstRunValue) });
    }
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
    const SettingSpec* setReg = findSetting(QLatin1String(Key::SetReg));
    if (store.readInt16(QLatin1String(Key::SetReg), QLatin1String(setReg->screensaverDefault))
        == FirstRunDone)
        return false;
    WriteResult written = SetRegistry(store);
    if (result)
        *result = written;
    return true;
}

} // namespace canvasfall
