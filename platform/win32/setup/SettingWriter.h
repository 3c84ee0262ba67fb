#pragma once

#include <functional>
#include <string_view>
#include <windows.h>

namespace canvasfall {
class SettingsStore;
}

namespace canvasfall::win32 {

// Writes one setting the moment a control changes. A failed write is told to the person once,
// with the system's reason, and the controls are shown the stored values again, so the dialog
// never shows a value the screensaver will not use.
class SettingWriter {
public:
    explicit SettingWriter(SettingsStore& store);

    SettingsStore& store() { return m_store; }
    void setMessageOwner(HWND owner) { m_owner = owner; }
    void setShowStoredValues(std::function<void()> show) { m_showStoredValues = std::move(show); }

    bool write(std::string_view key, std::string_view value);
    bool write(std::string_view key, int value);

private:
    SettingsStore& m_store;
    HWND m_owner = nullptr;
    std::function<void()> m_showStoredValues;
    bool m_showingFailure = false;
};

} // namespace canvasfall::win32
