#pragma once

#include "CalendarBar.h"
#include "PictureListWalker.h"
#include "PicturePane.h"
#include "RunInput.h"
#include "RunPresence.h"
#include "music/MusicController.h"
#include "screensaver/RunSettings.h"
#include "store/DataFolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace canvasfall {
class Clock;
class MidiPlayer;
class RandomSource;
class SeededRandomSource;
class SettingsOverrides;
class SettingsStore;
} // namespace canvasfall

namespace canvasfall::win32 {

// The window of a run: borderless and topmost over every monitor of the virtual desktop, the
// pictures of its run sequence (see PicturePane) centred on the primary one, the clock line when
// asked to, the songs, the cursor hidden; keys, clicks and mouse moves end the run by the cores'
// rules. When every monitor paints (AllScreens), each other monitor is covered by a child window
// of its own, made by the full-screen window alone, with pictures of its own.
class frmMain {
public:
    // Runs the load step: the first-run rule, the settings, the picture list, the clock line and
    // the first picture. The window is not shown yet.
    frmMain(HINSTANCE instance, SettingsStore& store, DataFolder dataFolder, Clock& clock,
        RandomSource& random, MidiPlayer& player, const SettingsOverrides& overrides);
    ~frmMain();
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // Shows the window and tells Windows a screensaver runs. The painting starts when the window
    // is first active.
    void show();
    // Ends the run: the music stops, the cursor and the screensaver flag come back, and the
    // message loop ends.
    void CloseDown();

    HWND window() const { return m_window; }

private:
    // The window of another monitor: a child of the primary's window covering area, that
    // monitor in the primary's client pixels. The primary's settings, its own cycle through the
    // list, starting screenNumber entries further on so each monitor shows its own picture, and
    // its own random numbers, which must outlive it. No clock line, no songs, and the mouse goes
    // through it to the primary's window.
    frmMain(HINSTANCE instance, const frmMain& primary, RECT area, int screenNumber,
        RandomSource& random);
    bool isOtherScreen() const { return m_parent != nullptr; }

    static void registerWindowClass(HINSTANCE instance);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void timerTick(UINT_PTR timer);
    void activate();
    void paintWindow();
    // The primary monitor in a full-screen window's client pixels; the whole of another's.
    RECT pictureArea() const;
    RECT calendarRect() const;
    void walkFound();
    bool overCanvas(POINT client) const;
    void endRun();

    HWND m_parent = nullptr; // the primary's window, for the window of another monitor
    Clock& m_clock;
    DataFolder m_dataFolder;
    RunSettings m_settings;
    std::unique_ptr<MusicController> m_music;
    // The primary window's alone: the other monitors' leave the mouse to it.
    std::unique_ptr<RunInput> m_input;
    std::unique_ptr<CalendarBar> m_calendar; // when the clock line is shown

    HWND m_window = nullptr;
    std::uint32_t m_background = 0; // 0x00RRGGBB, around the picture
    RunPresence m_presence;
    bool m_closed = false;

    // The other monitors' windows when every monitor paints, each drawing from its own source of
    // random numbers; an other monitor's window lies at m_areaInParent in the primary's.
    std::vector<std::unique_ptr<SeededRandomSource>> m_otherRandom;
    std::vector<std::unique_ptr<frmMain>> m_otherScreens;
    RECT m_areaInParent {};

    // The list file's entries, until the walk takes them.
    std::vector<std::string> m_listEntries;
    PictureListWalker m_walker;
    // Last, so that it waits for a running job before anything that job uses goes.
    PicturePane m_pane;
};

} // namespace canvasfall::win32
