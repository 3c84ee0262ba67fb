#pragma once

#include "music/MusicController.h"
#include "music/NullMidiPlayer.h"
#include "screensaver/Clock.h"
#include "screensaver/MouseRule.h"

#include <windows.h>

namespace canvasfall::win32 {

// The full-screen window of a run: borderless, topmost, over every monitor of the virtual
// desktop, with the cursor hidden while it runs. Keys, clicks and mouse moves end the run by
// the cores' rules; CloseDown gives the cursor and the screensaver flag back and ends the
// message loop.
class frmMain {
public:
    frmMain(HINSTANCE instance, const Clock& clock, int mouseSensitivity);
    ~frmMain();
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // Shows the window over the whole virtual desktop and tells Windows a screensaver runs.
    void show();
    void CloseDown();

    HWND window() const { return m_window; }

private:
    static void registerWindowClass(HINSTANCE instance);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void activate();
    void keyPressed(WPARAM virtualKey);
    void pointerMoved(LPARAM position);

    const Clock& m_clock;
    MouseRule m_mouseRule;
    // Silent until the player and the settings come to Windows; the music keys already keep
    // the run going.
    NullMidiPlayer m_player;
    MusicController m_music;
    HWND m_window = nullptr;
    bool m_cursorHidden = false;
    bool m_flagSet = false;
    bool m_closed = false;
};

} // namespace canvasfall::win32
