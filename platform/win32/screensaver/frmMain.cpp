#include "frmMain.h"

#include "CalendarText.h"
#include "VisibleFolderListing.h"
#include "WicPictureDecoder.h"
#include "music/MidiPlayer.h"
#include "painting/SeededRandomSource.h"
#include "platform/win32/system/WideText.h"
#include "screensaver/Clock.h"
#include "screensaver/LandscapeAtDusk.h"
#include "screensaver/ListedPictures.h"
#include "screensaver/PhotoSettings.h"
#include "screensaver/PictureFit.h"
#include "screensaver/PictureFolders.h"
#include "store/SettingsStore.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <windowsx.h>

namespace canvasfall::win32 {

namespace {

using namespace std::chrono_literals;

constexpr const wchar_t* WindowClassName = L"CanvasfallRun";
constexpr const wchar_t* WindowTitle = L"Canvasfall";
// What the paint driver knows the built-in picture by: a path no file can have.
constexpr const char* BuiltInPictureName = ":built-in picture";
// Posted by the picture worker when it has read or captured a picture.
constexpr UINT PictureReadMessage = WM_APP + 1;
// Posted by the walk of the list's folders when it has found pictures.
constexpr UINT PicturesFoundMessage = WM_APP + 2;

enum Timer : UINT_PTR {
    Timer1 = 1, // clock line
    Timer2, // picture cycle
    Timer3, // sound-off
    TimerMidi, // playlist
    FrameTimer,
    HostTimer, // whether the host's window is still there
};
constexpr UINT OneSecond = 1000;

// The longest a waiting frame timer sleeps before it looks at the clock again.
constexpr std::chrono::nanoseconds LongestSleep = 1s;

constexpr SIZE CalendarBarSize { 271, 25 };
constexpr int CalendarBarLeft = 3;
constexpr RECT CalendarLabelRect { 3, 2, 3 + 261, 2 + 17 };
// 9.75 points, in hundredths.
constexpr int CalendarPointSizeHundredths = 975;
constexpr COLORREF CalendarTextColor = RGB(255, 255, 0);

void report(const std::string& line)
{
    OutputDebugStringW(toWide("Canvasfall: " + line + "\n").c_str());
}

// The walker of the list's folders, by name only, for the formats WIC reads without extra codecs,
// without what Windows hides.
PictureFolders pictureFolders()
{
    PictureFolders folders({ "bmp", "dib", "gif", "jpe", "jpeg", "jpg", "png", "tif", "tiff" });
    folders.setListing(&VisibleFolderListing::list);
    return folders;
}

std::uint32_t rgbOf(COLORREF color)
{
    return static_cast<std::uint32_t>(GetRValue(color)) << 16
        | static_cast<std::uint32_t>(GetGValue(color)) << 8 | GetBValue(color);
}

COLORREF colorRefOf(std::uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::uint32_t backgroundFromSetting(int background)
{
    switch (background) {
    case 0:
        return 0xFFFFFF;
    case 1:
        return 0x000000;
    default:
        return rgbOf(GetSysColor(COLOR_BTNFACE));
    }
}

MusicKey musicKeyFromVirtualKey(WPARAM virtualKey)
{
    // Letter keys report their capital letter, whatever Shift or Caps Lock say.
    switch (virtualKey) {
    case 'N':
        return MusicKey::N;
    case 'Q':
        return MusicKey::Q;
    case 'S':
        return MusicKey::S;
    default:
        return MusicKey::Other;
    }
}

bool contains(const RECT& rect, POINT point)
{
    return PtInRect(&rect, point) != FALSE;
}

std::uint32_t seedFrom(RandomSource& random)
{
    return static_cast<std::uint32_t>(double(random.nextUniform()) * 4294967296.0);
}

// The monitors other than the primary one, in the order Windows lists them, in screen pixels.
std::vector<RECT> otherMonitors()
{
    std::vector<RECT> monitors;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM found) -> BOOL {
            MONITORINFO info {};
            info.cbSize = sizeof info;
            if (GetMonitorInfoW(monitor, &info) && (info.dwFlags & MONITORINFOF_PRIMARY) == 0)
                reinterpret_cast<std::vector<RECT>*>(found)->push_back(info.rcMonitor);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

} // namespace

void frmMain::registerWindowClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    // Double-clicks arrive as messages of their own only with CS_DBLCLKS.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = frmMain::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = WindowClassName;
    RegisterClassExW(&windowClass);
}

frmMain::frmMain(HINSTANCE instance, SettingsStore& store, DataFolder dataFolder, Clock& clock,
    RandomSource& random, MidiPlayer& player, const SettingsOverrides& overrides, WindowKind kind,
    HWND host)
    : m_kind(kind)
    , m_host(host)
    , m_clock(clock)
    , m_dataFolder(std::move(dataFolder))
    , m_settings(loadRunSettings(store, overrides))
    // The default picture stands in until the walk of the list has found its pictures.
    , m_cycle({}, toUtf8(m_dataFolder.defaultPicture().wstring()), m_settings.delaySeconds,
          PhotoSettings::shuffleModeOf(m_settings.shuffle), random)
    , m_mouseRule(m_settings.mouseSensitivity)
    , m_driver(random)
    , m_listEntries(m_dataFolder.pictureList().read())
    , m_walker(PicturesFoundMessage)
    , m_worker(PictureReadMessage)
{
    if (!m_settings.firstRunFailure.empty())
        report("could not store the first settings (" + m_settings.firstRunFailure
            + "); using them for this run only");
    m_background = backgroundFromSetting(m_settings.background);
    m_canvasBackground = rgbOf(GetSysColor(COLOR_BTNFACE));

    registerWindowClass(instance);
    if (m_kind == WindowKind::InsideHost) {
        RECT client {};
        GetClientRect(m_host, &client);
        m_window = CreateWindowExW(0, WindowClassName, WindowTitle, WS_CHILD, 0, 0, client.right,
            client.bottom, m_host, nullptr, instance, this);
        m_pictureArea = client;
    } else {
        // A tool window stays out of the task bar and the Alt+Tab list. The virtual desktop
        // spans every monitor; the primary one starts at its origin, which lies inside it.
        const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        // The other monitors' painting windows are children: the background is not drawn
        // over them.
        m_window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WindowClassName, WindowTitle,
            WS_POPUP | WS_CLIPCHILDREN, left, top, GetSystemMetrics(SM_CXVIRTUALSCREEN),
            GetSystemMetrics(SM_CYVIRTUALSCREEN), nullptr, nullptr, instance, this);
        m_pictureArea = { -left, -top, -left + GetSystemMetrics(SM_CXSCREEN),
            -top + GetSystemMetrics(SM_CYSCREEN) };
        if (m_window != nullptr && m_settings.paintsEveryScreen()) {
            int screenNumber = 0;
            for (RECT monitor : otherMonitors()) {
                OffsetRect(&monitor, -left, -top);
                m_otherRandom.push_back(std::make_unique<SeededRandomSource>(seedFrom(random)));
                m_otherScreens.push_back(std::unique_ptr<frmMain>(
                    new frmMain(instance, *this, monitor, ++screenNumber, *m_otherRandom.back())));
            }
        }
    }
    if (m_window == nullptr)
        return;

    if (m_settings.calendarShown()) {
        HDC screen = GetDC(nullptr);
        const int height
            = -MulDiv(CalendarPointSizeHundredths, GetDeviceCaps(screen, LOGPIXELSY), 72 * 100);
        ReleaseDC(nullptr, screen);
        m_calendarFont = CreateFontW(height, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
            L"Arial");
    }

    // The songs are read from the store again when the music is started again by key.
    m_music = std::make_unique<MusicController>(
        player,
        [folder = m_dataFolder](int song) { return toUtf8(folder.songFile(song).wstring()); },
        [&store] { return readSongSettings(store); }, m_settings.soundOff, m_settings.musicOn);

    ChangePic();
}

frmMain::frmMain(
    HINSTANCE instance, const frmMain& primary, RECT area, int screenNumber, RandomSource& random)
    : m_kind(WindowKind::OtherScreen)
    , m_host(primary.m_window)
    , m_clock(primary.m_clock)
    , m_dataFolder(primary.m_dataFolder)
    , m_settings(primary.m_settings)
    , m_cycle(primary.m_cycle.entries(), toUtf8(m_dataFolder.defaultPicture().wstring()),
          m_settings.delaySeconds, PhotoSettings::shuffleModeOf(m_settings.shuffle), random)
    , m_mouseRule(m_settings.mouseSensitivity)
    , m_driver(random)
    , m_screenNumber(screenNumber)
    , m_walker(PicturesFoundMessage)
    , m_worker(PictureReadMessage)
{
    // The clock line belongs to the primary monitor alone, and so do the songs.
    m_settings.calendar = 0;
    m_background = primary.m_background;
    m_canvasBackground = primary.m_canvasBackground;
    m_areaInHost = area;
    m_window = CreateWindowExW(0, WindowClassName, WindowTitle, WS_CHILD, area.left, area.top,
        area.right - area.left, area.bottom - area.top, m_host, nullptr, instance, this);
    m_pictureArea = { 0, 0, area.right - area.left, area.bottom - area.top };
    if (m_window == nullptr)
        return;
    // In list order each monitor starts further on in the list; shuffled, each has an order of
    // its own anyway.
    for (int step = 0; step < screenNumber; ++step)
        m_cycle.selectNext();
    ChangePic();
}

frmMain::~frmMain()
{
    CloseDown();
    if (m_calendarFont != nullptr)
        DeleteObject(m_calendarFont);
}

void frmMain::show()
{
    if (m_window == nullptr)
        return;
    // The window covers the screen first; what the walk finds comes in while it paints.
    if (m_kind != WindowKind::OtherScreen)
        startWalk();
    if (!takesInput()) {
        ShowWindow(m_window, SW_SHOWNA);
        // A preview is never the active window; it starts once it is there.
        if (m_kind == WindowKind::InsideHost)
            SetTimer(m_window, HostTimer, OneSecond, nullptr);
        activate();
        return;
    }
    ShowCursor(FALSE);
    m_cursorHidden = true;
    SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(m_window);
    BOOL previous = FALSE;
    SystemParametersInfoW(SPI_SCREENSAVERRUNNING, TRUE, &previous, 0);
    m_flagSet = true;
    for (const std::unique_ptr<frmMain>& other : m_otherScreens)
        other->show();
}

void frmMain::startWalk()
{
    if (m_listEntries.empty() || m_walker.isWalking())
        return;
    for (const std::unique_ptr<frmMain>& other : m_otherScreens)
        other->m_cycle.setMinimumPictureSize(m_settings.minimumPictureSize, m_listEntries);
    m_cycle.setMinimumPictureSize(m_settings.minimumPictureSize, m_listEntries);
    PictureFolders folders = pictureFolders();
    if (const std::string problem
        = ListedPictures::exclude(folders, m_dataFolder.excludedFolders());
        !problem.empty())
        report(problem);
    m_walker.start(m_window, std::exchange(m_listEntries, {}), std::move(folders));
}

void frmMain::walkFound()
{
    for (PictureListWalker::Found& found : m_walker.takeFound()) {
        if (found.complete) {
            for (const std::string& line : found.found.problems)
                report(line);
        }
        // Every monitor goes through the same list, each in its own cycle.
        for (const std::unique_ptr<frmMain>& other : m_otherScreens)
            other->takeInList(found.found.entries);
        takeInList(std::move(found.found.entries));
    }
}

void frmMain::takeInList(std::vector<std::string> entries)
{
    // A list with nothing in it leaves the default picture standing in, as it was.
    if (m_closed || m_window == nullptr || (entries.empty() && m_cycle.standsIn()))
        return;
    m_foundList = std::move(entries);
    takeFoundList();
}

void frmMain::takeFoundList()
{
    // The cycle is the worker's while it prepares a picture: the list waits until it is done.
    if (!m_foundList || m_closed || m_worker.isBusy())
        return;
    m_cycle.takeEntries(std::move(*m_foundList), m_shownEntry);
    m_foundList.reset();
    // A picture read ahead from the list as it was is read again from the new one.
    const bool readAhead = std::exchange(m_loadedAhead, false);
    if (readAhead)
        m_loaded = {};
    if (m_showingStandIn && !m_cycle.standsIn()) {
        // The default or the built-in picture stood in while the list's own were not known:
        // the first of them replaces it now, without waiting for the delay. The delay counts
        // again once that painting ends.
        for (int step = 0; step <= m_screenNumber; ++step)
            m_cycle.selectNext();
        KillTimer(m_window, Timer2);
        m_timer2Enabled = false;
        m_paintWhenLoaded = false;
        ChangePic();
        if (m_mouseRule.activated())
            ClickPaint();
    } else if (readAhead) {
        loadAhead();
    }
}

void frmMain::ChangePic()
{
    if (m_closed || m_window == nullptr || m_worker.isBusy())
        return;
    m_job = Job::Loading;
    startLoading(/*selectNext=*/false);
}

void frmMain::loadAhead()
{
    if (m_closed || m_window == nullptr || m_worker.isBusy())
        return;
    m_job = Job::LoadingAhead;
    startLoading(/*selectNext=*/true);
}

void frmMain::startLoading(bool selectNext)
{
    const PixelSize screen { m_pictureArea.right - m_pictureArea.left,
        m_pictureArea.bottom - m_pictureArea.top };
    m_captureAskedAt.store(NotAsked);
    m_worker.start(m_window,
        [this, selectNext, screen, fit = m_settings.fit, background = m_canvasBackground,
            settings = m_settings.paintSettings()] {
            // The decoder is the job's own, made with the COM of the worker's thread.
            WicPictureDecoder decoder(screen, fit, background);
            if (selectNext)
                m_cycle.selectNext();
            const PictureCycle::Shown shown = m_cycle.loadSelected(decoder, report);
            Loaded loaded;
            loaded.path = shown.path;
            loaded.entry = shown.path;
            loaded.standIn = shown.standIn;
            loaded.shown = true;
            if (shown.builtIn) {
                // Nothing in the list nor the default picture could be read: the landscape built
                // into the program keeps the screen from staying empty.
                loaded.path = BuiltInPictureName;
                if (const auto problem
                    = decoder.readPixels(LandscapeAtDusk::Size, LandscapeAtDusk::pixels())) {
                    report("cannot show the built-in picture: " + *problem);
                    loaded.shown = false;
                }
            }
            if (loaded.shown) {
                loaded.pixels = decoder.pixels();
                loaded.placement = decoder.placement();
                // A picture the window already waits to paint is captured at once, without a
                // round trip through the window's thread, which is busy showing the window at
                // the start of a run. The window lets go of the driver when it asks.
                if (const std::int64_t askedAt = m_captureAskedAt.load();
                    !selectNext && askedAt != NotAsked) {
                    loaded.captured = CapturedPicture::capture(m_driver, loaded.pixels,
                        loaded.placement.scaled, loaded.path, settings,
                        std::chrono::nanoseconds(askedAt), background, std::move(m_spareCanvas));
                }
            }
            m_loaded = std::move(loaded);
        });
}

void frmMain::jobFinished()
{
    m_worker.jobFinished();
    const Job job = std::exchange(m_job, Job::None);
    // A run that has ended shows nothing more.
    if (m_closed)
        return;
    if (job == Job::Loading) {
        // While a stand-in is on the screen, a picture read from a list that has been found
        // anew meanwhile is not shown: the new list's first is read instead.
        if (m_foundList && m_showingStandIn) {
            // A canvas filled for it is filled again by the next capture.
            if (m_loaded.captured && m_loaded.captured->canvas)
                m_spareCanvas = std::move(m_loaded.captured->canvas);
            m_loaded = {};
            takeFoundList();
            return;
        }
        pictureLoaded();
    } else if (job == Job::LoadingAhead) {
        m_loadedAhead = true;
        // The delay ran out while the picture was still being read.
        if (std::exchange(m_paintWhenLoaded, false))
            switchToLoadedAhead();
    } else if (job == Job::Capturing) {
        pictureCaptured();
    }
    takeFoundList();
}

void frmMain::switchToLoadedAhead()
{
    m_loadedAhead = false;
    m_paintWhenLoaded = true;
    pictureLoaded();
}

void frmMain::pictureLoaded()
{
    Loaded loaded = std::exchange(m_loaded, {});
    m_currentPicture = std::move(loaded.path);
    m_shownEntry = std::move(loaded.entry);
    m_showingStandIn = loaded.standIn;
    // Without even the built-in picture, the background stays alone.
    m_pictureLoaded = loaded.shown;
    m_loadedPixels = std::move(loaded.pixels);
    m_loadedPlacement = loaded.placement;
    if (loaded.captured) {
        m_paintWhenLoaded = false;
        m_captured = std::move(*loaded.captured);
        pictureCaptured();
        return;
    }
    if (std::exchange(m_paintWhenLoaded, false))
        ClickPaint();
}

bool frmMain::driverWithWorker() const
{
    return m_job == Job::Capturing
        || (m_job == Job::Loading && m_captureAskedAt.load() != NotAsked);
}

void frmMain::ClickPaint()
{
    if (m_closed)
        return;
    if (m_job == Job::Loading || m_job == Job::LoadingAhead) {
        // The picture is still being read: the painting starts as soon as it is there.
        m_paintWhenLoaded = true;
        if (m_job == Job::Loading) {
            // The worker may still see this in time to capture the picture as soon as it is
            // read; from now on the driver may be its.
            KillTimer(m_window, FrameTimer);
            m_captureAskedAt.store(m_clock.now().count());
        }
        return;
    }
    // A capture is under way already.
    if (m_job == Job::Capturing)
        return;
    KillTimer(m_window, FrameTimer);
    if (!m_pictureLoaded) {
        // Without even the built-in picture, the background stays alone.
        m_canvas = std::make_unique<DibCanvas>();
        m_frameRule.clear();
        InvalidateRect(m_window, nullptr, FALSE);
        m_cycle.paintingFinished();
        startTimer2();
        loadAhead();
        return;
    }
    // The old picture stays on the screen until the new one is captured.
    m_job = Job::Capturing;
    m_worker.start(m_window,
        [this, size = m_loadedPlacement.scaled, path = m_currentPicture,
            settings = m_settings.paintSettings(), now = m_clock.now(),
            background = m_canvasBackground] {
            m_captured = CapturedPicture::capture(m_driver, m_loadedPixels, size, path, settings,
                now, background, std::move(m_spareCanvas));
        });
}

void frmMain::pictureCaptured()
{
    CapturedPicture captured = std::exchange(m_captured, {});
    KillTimer(m_window, FrameTimer);
    m_spareCanvas = std::exchange(m_canvas, std::move(captured.canvas));
    // The copies this thread made from the old canvas are done before a worker fills it again.
    GdiFlush();
    m_canvas->takeChangedRects();
    m_frameRule.clear();
    m_canvasOrigin = { m_pictureArea.left + m_loadedPlacement.origin.x,
        m_pictureArea.top + m_loadedPlacement.origin.y };
    // The new canvas may have another size and place: the whole window is drawn again.
    InvalidateRect(m_window, nullptr, FALSE);
    if (captured.problem) {
        // The picture cannot be painted region by region; it is shown whole, and the cycle goes
        // on to the next one.
        report("cannot paint " + m_currentPicture + ": " + *captured.problem);
        m_canvas->show(m_loadedPixels);
        m_canvas->takeChangedRects();
        m_cycle.paintingFinished();
        startTimer2();
        loadAhead();
        return;
    }
    if (!m_driver.isPainting()) {
        finishPainting();
        return;
    }
    SetTimer(m_window, FrameTimer, USER_TIMER_MINIMUM, nullptr);
}

void frmMain::paintFrame()
{
    KillTimer(m_window, FrameTimer);
    if (m_closed || driverWithWorker() || !m_driver.isPainting())
        return;
    const std::chrono::nanoseconds now = m_clock.now();
    if (m_driver.advance(now, *m_canvas) == PaintStatus::Finished) {
        finishPainting();
        return;
    }
    if (m_frameRule.decide(now, m_canvas->pixelsDrawn()) == FrameRule::Decision::Present)
        present(m_canvas->takeChangedRects());
    scheduleFrame();
}

void frmMain::scheduleFrame()
{
    const std::chrono::nanoseconds now = m_clock.now();
    const std::chrono::nanoseconds due = m_driver.nextDue();
    std::chrono::nanoseconds wait = due > now ? due - now : std::chrono::nanoseconds(0);
    wait = std::clamp(wait, m_frameRule.framePeriod(), LongestSleep);
    // Pixels held back are presented in time, whether or not more waves are due by then.
    if (const auto presentBy = m_frameRule.presentBy())
        wait = std::min(wait, std::max(*presentBy - now, std::chrono::nanoseconds(1ms)));
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    SetTimer(m_window, FrameTimer,
        static_cast<UINT>(std::max<long long>(milliseconds, USER_TIMER_MINIMUM)), nullptr);
}

void frmMain::finishPainting()
{
    // The painters never draw the outer ring of pixels: showing the whole picture adds it.
    m_canvas->show(m_loadedPixels);
    m_frameRule.clear();
    present(m_canvas->takeChangedRects());
    if (m_driver.techniqueRan()) {
        m_cycle.paintingFinished();
        startTimer2();
        // The next picture is read while this one is on the screen.
        loadAhead();
    }
}

void frmMain::present(const std::vector<PixelRect>& canvasRects)
{
    if (canvasRects.empty() || m_canvas->deviceContext() == nullptr)
        return;
    HDC window = GetDC(m_window);
    for (const PixelRect& rect : canvasRects)
        BitBlt(window, m_canvasOrigin.x + rect.x, m_canvasOrigin.y + rect.y, rect.width,
            rect.height, m_canvas->deviceContext(), rect.x, rect.y, SRCCOPY);
    // The clock line lies above the picture where the two meet.
    if (m_settings.calendarShown()) {
        const RECT bar = calendarRect();
        const RECT canvas = canvasRect();
        RECT overlap {};
        if (IntersectRect(&overlap, &bar, &canvas))
            InvalidateRect(m_window, &bar, FALSE);
    }
    ReleaseDC(m_window, window);
}

void frmMain::startTimer2()
{
    // Restarted, so the delay is counted in whole seconds from the painting's end.
    m_timer2Enabled = true;
    SetTimer(m_window, Timer2, OneSecond, nullptr);
}

void frmMain::timer2Tick()
{
    // The count is the window's own while the worker reads the next picture ahead; the ticks
    // while a change is under way run past the delay and change nothing.
    if (m_closed || !m_timer2Enabled || !m_cycle.countTick())
        return;
    if (m_loadedAhead) {
        switchToLoadedAhead();
    } else if (m_job == Job::LoadingAhead) {
        // Still reading: the painting starts as soon as it is read.
        m_paintWhenLoaded = true;
    } else if (!m_worker.isBusy()) {
        // Nothing was read ahead (the painting before had no technique to run).
        m_cycle.selectNext();
        ChangePic();
        ClickPaint();
    }
}

void frmMain::timer1Tick()
{
    SYSTEMTIME now {};
    GetLocalTime(&now);
    m_calendarText = toWide(calendarText(now));
    const RECT bar = calendarRect();
    InvalidateRect(m_window, &bar, FALSE);
}

void frmMain::activate()
{
    POINT cursor {};
    GetCursorPos(&cursor);
    m_mouseRule.activate({ cursor.x, cursor.y });
    if (m_settings.calendarShown())
        SetTimer(m_window, Timer1, OneSecond, nullptr);
    if (m_music) {
        SetTimer(m_window, Timer3, OneSecond, nullptr);
        SetTimer(m_window, TimerMidi, OneSecond, nullptr);
    }
    ClickPaint();
}

void frmMain::timerTick(UINT_PTR timer)
{
    if (m_closed)
        return;
    switch (timer) {
    case Timer1:
        timer1Tick();
        break;
    case Timer2:
        timer2Tick();
        break;
    case Timer3:
        m_music->tickSoundOff();
        break;
    case TimerMidi:
        m_music->tickMidi();
        break;
    case FrameTimer:
        paintFrame();
        break;
    case HostTimer:
        // The host's window may go without its children hearing of it.
        if (!IsWindow(m_host))
            CloseDown();
        break;
    default:
        break;
    }
}

RECT frmMain::canvasRect() const
{
    const PixelSize size = m_canvas->size();
    return { m_canvasOrigin.x, m_canvasOrigin.y, m_canvasOrigin.x + size.width,
        m_canvasOrigin.y + size.height };
}

RECT frmMain::calendarRect() const
{
    if (!m_settings.calendarShown())
        return {};
    const int left = m_pictureArea.left + CalendarBarLeft;
    const int top = m_pictureArea.bottom - CalendarBarSize.cy;
    return { left, top, left + CalendarBarSize.cx, top + CalendarBarSize.cy };
}

bool frmMain::overCanvas(POINT client) const
{
    if (contains(canvasRect(), client))
        return true;
    // The other monitors' pictures are pictures too: their windows let the mouse through to
    // this one.
    for (const std::unique_ptr<frmMain>& other : m_otherScreens) {
        const POINT inOther { client.x - other->m_areaInHost.left,
            client.y - other->m_areaInHost.top };
        if (contains(other->canvasRect(), inOther))
            return true;
    }
    return false;
}

bool frmMain::overCalendar(POINT client) const
{
    return contains(calendarRect(), client);
}

void frmMain::paintWindow()
{
    PAINTSTRUCT paint {};
    HDC window = BeginPaint(m_window, &paint);
    const RECT canvas = canvasRect();
    const RECT bar = calendarRect();
    const int saved = SaveDC(window);
    ExcludeClipRect(window, bar.left, bar.top, bar.right, bar.bottom);
    if (m_canvas->deviceContext() != nullptr) {
        BitBlt(window, canvas.left, canvas.top, canvas.right - canvas.left,
            canvas.bottom - canvas.top, m_canvas->deviceContext(), 0, 0, SRCCOPY);
        ExcludeClipRect(window, canvas.left, canvas.top, canvas.right, canvas.bottom);
    }
    HBRUSH background = CreateSolidBrush(colorRefOf(m_background));
    FillRect(window, &paint.rcPaint, background);
    DeleteObject(background);
    RestoreDC(window, saved);

    if (m_settings.calendarShown()) {
        FillRect(window, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        RECT label = CalendarLabelRect;
        OffsetRect(&label, bar.left, bar.top);
        const HGDIOBJ previousFont = SelectObject(window, m_calendarFont);
        SetBkMode(window, TRANSPARENT);
        SetTextColor(window, CalendarTextColor);
        DrawTextW(window, m_calendarText.c_str(), static_cast<int>(m_calendarText.size()), &label,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(window, previousFont);
    }
    EndPaint(m_window, &paint);
}

void frmMain::CloseDown()
{
    if (m_closed)
        return;
    if (m_window != nullptr) {
        // The window's last messages no longer reach this object, which may be going away.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    endRun();
}

void frmMain::endRun()
{
    if (m_closed)
        return;
    m_closed = true;
    m_window = nullptr;
    if (m_music)
        m_music->stop();
    if (m_cursorHidden) {
        ShowCursor(TRUE);
        m_cursorHidden = false;
    }
    if (m_flagSet) {
        BOOL previous = FALSE;
        SystemParametersInfoW(SPI_SCREENSAVERRUNNING, FALSE, &previous, 0);
        m_flagSet = false;
    }
    PostQuitMessage(0);
}

LRESULT CALLBACK frmMain::windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    // The object comes with the window's first message and is kept in the window.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
        auto* self = static_cast<frmMain*>(creation->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<frmMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(window, message, w, l);
    return self->handle(message, w, l);
}

LRESULT frmMain::handle(UINT message, WPARAM w, LPARAM l)
{
    const POINT at { GET_X_LPARAM(l), GET_Y_LPARAM(l) };
    switch (message) {
    case WM_PAINT:
        paintWindow();
        return 0;
    case WM_ERASEBKGND:
        // WM_PAINT covers every pixel; erasing first would flicker.
        return 1;
    case WM_TIMER:
        timerTick(w);
        return 0;
    case PictureReadMessage:
        jobFinished();
        return 0;
    case PicturesFoundMessage:
        walkFound();
        return 0;
    case WM_DESTROY:
        // Inside a host, the window goes with the host's.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        endRun();
        return 0;
    default:
        break;
    }
    // Another monitor's window leaves the mouse to the primary window beneath it, which ends the
    // run by the same rules everywhere.
    if (m_kind == WindowKind::OtherScreen && message == WM_NCHITTEST)
        return HTTRANSPARENT;
    if (!takesInput())
        return DefWindowProcW(m_window, message, w, l);
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(w) != WA_INACTIVE && !m_mouseRule.activated())
            activate();
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        keyPressed(w);
        return 0;
    case WM_MOUSEMOVE:
        pointerMoved(l);
        return 0;
    // A released button or a click ends the run on the background; the picture and the clock
    // line take them without ending it.
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (!overCanvas(at) && !overCalendar(at))
            CloseDown();
        return 0;
    // A double-click ends it on the picture as well.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        if (!overCalendar(at))
            CloseDown();
        return 0;
    case WM_SYSCOMMAND:
        // Windows would start the screensaver again, over this one, when its idle time passes.
        if ((w & 0xFFF0) == SC_SCREENSAVE)
            return 0;
        break;
    case WM_SETCURSOR:
        SetCursor(nullptr);
        return TRUE;
    case WM_CLOSE:
        CloseDown();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, w, l);
}

void frmMain::keyPressed(WPARAM virtualKey)
{
    // S, N and Q belong to the music; every other key ends the run.
    if (m_music->keyPressed(musicKeyFromVirtualKey(virtualKey))
        == MusicController::KeyOutcome::EndRun)
        CloseDown();
}

void frmMain::pointerMoved(LPARAM position)
{
    const POINT client { GET_X_LPARAM(position), GET_Y_LPARAM(position) };
    POINT screen = client;
    ClientToScreen(m_window, &screen);
    const bool overBackground = !overCanvas(client) && !overCalendar(client);
    if (m_mouseRule.pointerMoved({ screen.x, screen.y }, overBackground, m_clock.now())
        == MouseRule::Outcome::EndRun)
        CloseDown();
}

} // namespace canvasfall::win32
