#include "FirstRun.h"

#include "SettingsTable.h"

namespace canvasfall {

namespace {

WriteResult writeFirstRunValues(SettingsStore& store, bool includeSetReg)
{
    for (const SettingSpec& spec : settingsTable()) {
        if (!spec.firstRunValue)
            continue;
        if (!includeSetReg && QLatin1String(spec.key) == QLatin1String(Key::SetReg))
            continue;
        WriteResult result
            = store.write(QLatin1String(spec.key), QLatin1String(spec.firstRunValue));
        if (!result)
            return result;
    }
    return WriteResult::success();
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
