#pragma once

#include "MusicSettingsTab.h"
#include "PaintingOptionsTab.h"
#include "SettingWriter.h"
#include "Win32DialogPrompts.h"
#include "setup/DialogFlow.h"
#include "store/DataFolder.h"

#include <filesystem>
#include <string>
#include <windows.h>

namespace canvasfall {
class MidiPlayer;
class SettingsStore;
} // namespace canvasfall

namespace canvasfall::win32 {

// The settings dialog of "/c": two tabs and the button row under them. Every control writes its
// setting the moment it changes, so there is nothing to save or cancel when it closes. Its flows
// (Restore Settings, leaving, the web site, Help, About) are the setup core's DialogFlow.
class Setup {
public:
    // guide: the user's guide that Help opens, a file installed with the program.
    Setup(SettingsStore& store, DataFolder dataFolder, MidiPlayer& player,
        std::filesystem::path guide);
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    // Shows the dialog over owner (none: on its own) and returns when it has closed.
    void run(HWND owner);

    // Opens a web address in the browser, when it is one; tells the person otherwise.
    void Navigate(const std::string& WebPageURL);

private:
    static INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam);
    void initialize();
    void showTab(int index);
    void loadSettings();

    SettingsStore& m_store;
    DataFolder m_dataFolder;
    MidiPlayer& m_player;
    Win32DialogPrompts m_prompts;
    DialogFlow m_flow;
    SettingWriter m_writer;
    PaintingOptionsTab m_paintingTab;
    MusicSettingsTab m_musicTab;
    HWND m_dialog = nullptr;
    std::string m_firstRunFailure;
};

} // namespace canvasfall::win32
