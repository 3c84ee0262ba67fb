#pragma once

#include "SettingBar.h"
#include "SetupPage.h"

#include <functional>

namespace canvasfall {
class SettingsStore;
}

namespace canvasfall::win32 {

class SettingWriter;

// "Music / Settings": music and songs with their tests, the sound-off time, the calendar, the
// delay and mouse sensitivity bars, and Restore Settings.
class MusicSettingsTab final : public SetupPage {
public:
    struct Requests {
        std::function<void(int song)> testSong; // song from 1
        std::function<void()> stopTest;
        std::function<void()> restore;
    };

    MusicSettingsTab(SettingWriter& writer, Requests requests);

    // Shows the stored values; writes nothing.
    void load(const SettingsStore& store);

private:
    void initialize(HWND tooltips) override;
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool command(int id, int notification);
    void pickSoundOff();
    void showDelay(int value);
    void showMouseSensitivity(int value);

    SettingWriter& m_writer;
    Requests m_requests;
    SettingBar m_delay;
    SettingBar m_mouseSensitivity;
};

} // namespace canvasfall::win32
