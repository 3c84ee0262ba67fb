#pragma once

#include "CapturedPicture.h"
#include "DibCanvas.h"
#include "PictureListWalker.h"
#include "PictureWorker.h"
#include "music/MusicController.h"
#include "painting/PaintDriver.h"
#include "screensaver/FrameRule.h"
#include "screensaver/MouseRule.h"
#include "screensaver/PictureCycle.h"
#include "screensaver/PicturePlacement.h"
#include "screensaver/RunSettings.h"
#include "store/DataFolder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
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

// The window of a run. It loads the settings and the picture list, shows one picture after
// another on the background colour, painting each region by region through the paint driver,
// shows the clock line when asked to, plays the songs, and ends the run on the input that ends
// it.
//
// FullScreen: borderless and topmost over every monitor of the virtual desktop, the picture
// centred on the primary one, the cursor hidden; keys, clicks and mouse moves end the run by the
// cores' rules. When every monitor paints (AllScreens), each other monitor is covered by a child
// window of kind OtherScreen, made by the full-screen window alone, with pictures of its own.
// InsideHost: a child filling the client area of a host's window (the preview of the display
// settings), which takes no input and ends when that window goes.
class frmMain {
public:
    enum class WindowKind { FullScreen, InsideHost, OtherScreen };

    // Runs the load step: the first-run rule, the settings, the picture list, the clock line and
    // the first picture. The window is not shown yet. host is the window a preview lives in.
    frmMain(HINSTANCE instance, SettingsStore& store, DataFolder dataFolder, Clock& clock,
        RandomSource& random, MidiPlayer& player, const SettingsOverrides& overrides,
        WindowKind kind, HWND host = nullptr);
    ~frmMain();
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // Shows the window; a full-screen run also tells Windows a screensaver runs. The painting
    // starts when the window is first active (inside a host, at once).
    void show();
    // Loads the selected entry of the picture list, on the picture worker's thread. Once it is
    // read, a painting asked for meanwhile begins.
    void ChangePic();
    // Starts painting the loaded picture on an empty canvas, once the picture worker has captured
    // it; while a picture is being read, as soon as it is there.
    void ClickPaint();
    // Ends the run: the music stops, the cursor and the screensaver flag come back, and the
    // message loop ends.
    void CloseDown();

    HWND window() const { return m_window; }

private:
    // The window of another monitor: a child of the primary's window covering area, that
    // monitor in the primary's client pixels. The primary's settings and list, its own cycle
    // through the list, starting screenNumber entries further on so each monitor shows its own
    // picture, and its own random numbers, which must outlive it. No clock line, no songs, and
    // the mouse goes through it to the primary's window.
    frmMain(HINSTANCE instance, const frmMain& primary, RECT area, int screenNumber,
        RandomSource& random);

    static void registerWindowClass(HINSTANCE instance);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    void timerTick(UINT_PTR timer);
    void activate();
    void paintWindow();
    void paintFrame();
    void scheduleFrame();
    void finishPainting();
    // Selects the next entry and reads it while the picture before it is on the screen.
    void loadAhead();
    void startLoading(bool selectNext);
    void jobFinished();
    // Walks the list's folders away from the window's thread; the cycle takes in what is found.
    void startWalk();
    void walkFound();
    void takeInList(std::vector<std::string> entries);
    void takeFoundList();
    void switchToLoadedAhead();
    void pictureLoaded();
    void pictureCaptured();
    // Whether the paint driver belongs to the picture worker now: while it captures a picture, or
    // may capture the one it reads.
    bool driverWithWorker() const;
    void startTimer2();
    void timer1Tick();
    void timer2Tick();
    void present(const std::vector<PixelRect>& canvasRects);
    void keyPressed(WPARAM virtualKey);
    void pointerMoved(LPARAM position);
    bool overCanvas(POINT client) const;
    bool overCalendar(POINT client) const;
    RECT canvasRect() const;
    RECT calendarRect() const;
    void endRun();
    bool takesInput() const { return m_kind == WindowKind::FullScreen; }

    WindowKind m_kind;
    HWND m_host;
    Clock& m_clock;
    DataFolder m_dataFolder;
    RunSettings m_settings;
    PictureCycle m_cycle;
    MouseRule m_mouseRule;
    PaintDriver m_driver;
    FrameRule m_frameRule;
    // Never null; replaced by the canvas of each capture.
    std::unique_ptr<DibCanvas> m_canvas = std::make_unique<DibCanvas>();
    // The canvas shown before, filled again by the next capture; the worker's while it runs.
    std::unique_ptr<DibCanvas> m_spareCanvas;
    std::unique_ptr<MusicController> m_music;

    HWND m_window = nullptr;
    // Where the pictures are centred, in the window's client pixels: the primary monitor in a
    // full-screen run, the whole window inside a host.
    RECT m_pictureArea {};
    std::uint32_t m_background = 0; // 0x00RRGGBB, around the picture
    std::uint32_t m_canvasBackground = 0; // 0x00RRGGBB, where the painting has not reached yet
    bool m_pictureLoaded = false;
    std::string m_currentPicture; // the path loaded last
    std::vector<std::uint32_t> m_loadedPixels;
    PicturePlacement m_loadedPlacement;
    POINT m_canvasOrigin {}; // client pixels
    HFONT m_calendarFont = nullptr;
    std::wstring m_calendarText;

    bool m_timer2Enabled = false;
    bool m_cursorHidden = false;
    bool m_flagSet = false;
    bool m_closed = false;

    // What the picture worker's jobs leave for the window.
    enum class Job { None, Loading, LoadingAhead, Capturing };
    struct Loaded {
        std::string path;
        std::string entry; // as the list names it; empty for the built-in picture
        bool standIn = false;
        bool shown = false; // false when not even the built-in picture could be read
        std::vector<std::uint32_t> pixels;
        PicturePlacement placement;
        // When the window asked to paint the picture before it was read.
        std::optional<CapturedPicture> captured;
    };
    // The cycle and m_loaded belong to the picture worker while it reads a picture; of the cycle
    // the window then touches only the count of Timer2. While it captures, the paint driver,
    // m_loadedPixels and m_captured are the worker's; the window keeps showing its old canvas.
    Job m_job = Job::None;
    Loaded m_loaded;
    CapturedPicture m_captured;
    // When the window asked to paint the picture being read (the clock's count), or NotAsked: the
    // worker then captures it in the same job, without a round trip through the window's thread.
    static constexpr std::int64_t NotAsked = -1;
    std::atomic<std::int64_t> m_captureAskedAt = NotAsked;
    // The next picture has been read ahead and waits in m_loaded for the delay to run out.
    bool m_loadedAhead = false;
    bool m_paintWhenLoaded = false;
    // The other monitors' windows when every monitor paints, each drawing from its own source of
    // random numbers; an other monitor's window lies at m_areaInHost in the primary's.
    std::vector<std::unique_ptr<SeededRandomSource>> m_otherRandom;
    std::vector<std::unique_ptr<frmMain>> m_otherScreens;
    RECT m_areaInHost {};
    int m_screenNumber = 0; // of another monitor's window

    // The list file's entries, until the walk takes them.
    std::vector<std::string> m_listEntries;
    PictureListWalker m_walker;
    // A list the walk found, waiting for the worker to give the cycle back.
    std::optional<std::vector<std::string>> m_foundList;
    std::string m_shownEntry; // the list's entry shown now; empty for the built-in picture
    // The picture shown stands in for a list with nothing to show yet.
    bool m_showingStandIn = true;
    // Last, so that it waits for a running job before anything that job uses goes.
    PictureWorker m_worker;
};

} // namespace canvasfall::win32
