#pragma once

#include "setup/SettingSaver.h"

#include <string_view>

namespace canvasfall::win32 {

// Writes one setting the moment a control changes, through the setup core's SettingSaver: a
// failed write is told once and the controls show the stored values again.
class SettingWriter {
public:
    SettingWriter(SettingsStore& store, DialogPrompts& prompts)
        : m_saver(store, prompts)
    {
    }

    void setShowStoredValues(std::function<void()> show)
    {
        m_saver.setShowStoredValues(std::move(show));
    }
    bool write(std::string_view key, std::string_view value) { return m_saver.write(key, value); }
    bool write(std::string_view key, int value) { return m_saver.write(key, value); }

private:
    SettingSaver m_saver;
};

} // namespace canvasfall::win32
