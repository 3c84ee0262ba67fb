#include "SettingSaver.h"

#include "DialogPrompts.h"
#include "DialogTexts.h"
#include "store/SettingsStore.h"

#include <string>

namespace canvasfall {

SettingSaver::SettingSaver(SettingsStore& store, DialogPrompts& prompts)
    : m_store(store)
    , m_prompts(prompts)
{
}

bool SettingSaver::write(std::string_view key, int value)
{
    return write(key, std::to_string(value));
}

bool SettingSaver::write(std::string_view key, std::string_view value)
{
    const WriteResult result = m_store.write(key, value);
    // Showing the stored values again moves the controls, which writes again; one message is
    // enough.
    if (result || m_showingFailure)
        return result.succeeded();
    m_showingFailure = true;
    m_prompts.tellFailure(DialogTexts::settingNotSaved(key, value), result.reason());
    if (m_showStoredValues)
        m_showStoredValues();
    m_showingFailure = false;
    return false;
}

} // namespace canvasfall
