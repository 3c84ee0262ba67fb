/*
 * Reads the stored IdleMinutes through a SettingsFile that can only read files, giving 0 when
 * nothing usable is stored.
 */
#include "IdleMinutesSetting.h"

#include "store/SettingsTable.h"

namespace canvasfall {

// m_files is declared before m_settings, so it is already built when m_settings is constructed on
// it.
IdleMinutesSetting::IdleMinutesSetting(std::filesystem::path filePath)
    : m_settings(m_files, std::move(filePath))
{
}

int IdleMinutesSetting::read() const
{
    const SettingSpec* row = findSetting(Key::IdleMinutes);
    return m_settings.readInt16(Key::IdleMinutes, row->screensaverDefault).value_or(0);
}

} // namespace canvasfall
