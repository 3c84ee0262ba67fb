/*
 * Writes one setting to the store. On a failure it tells the person and has the dialog show the
 * stored values again. m_showingFailure mutes the nested writes that this redisplay causes, so
 * only one message appears.
 */
#include "SettingWriter.h"

#include "DialogControls.h"
#include "store/SettingsStore.h"

#include <string>

namespace canvasfall::win32 {

SettingWriter::SettingWriter(SettingsStore& store)
    : m_store(store)
{
}

bool SettingWriter::write(std::string_view key, int value)
{
    // Numbers are stored as their decimal text, so 7 is written as "7".
    return write(key, std::to_string(value));
}

bool SettingWriter::write(std::string_view key, std::string_view value)
{
    const WriteResult result = m_store.write(key, value);
    // Showing the stored values again moves the controls, which writes again; one message is
    // enough.
    if (result || m_showingFailure)
        return result.succeeded();
    // The flag is set before the message and the redisplay and is cleared only after both, so
    // writes made during them just return their own result.
    m_showingFailure = true;
    showSaveFailure(m_owner,
        "The setting " + std::string(key) + " could not be saved as \"" + std::string(value)
            + "\".",
        result.reason());
    if (m_showStoredValues)
        m_showStoredValues();
    m_showingFailure = false;
    return false;
}

} // namespace canvasfall::win32
