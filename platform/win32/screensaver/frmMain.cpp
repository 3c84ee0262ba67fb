#include "frmMain.h"

#include "OtherMonitors.h"
#include "RunColours.h"
#include "WicPictureDecoder.h"
#include "music/MidiPlayer.h"
#include "painting/SeededRandomSource.h"
#include "platform/win32/system/WideText.h"
#include "platform/win32/system/WindowProcedure.h"
#include "screensaver/Clock.h"
#include "screensaver/ListedPictures.h"
#include "store/SettingsStore.h"

#include <utility>

namespace canvasfall::win32 {

namespace {

constexpr const wchar_t* WindowClassName = L"CanvasfallRun";
constexpr const wchar_t* WindowTitle = L"Canvasfall";
// Posted by the picture worker when it has read or captured a picture.
constexpr UINT PictureReadMessage = WM_APP + 1;
// Posted by the walk of the list's folders when it has found pictures.
constexpr UINT PicturesFoundMessage = WM_APP + 2;

// The window's own timers; Timer2 and the frame timer are the picture pane's.
enum Timer : UINT_PTR {
    Timer1 = 1, // clock line
    Timer3 = 3, // sound-off
    TimerMidi = 4, // playlist
};
constexpr UINT OneSecond = 1000;

bool contains(const RECT& rect, POINT point)
{
    return PtInRect(&rect, point) != FALSE;
}

std::uint32_t seedFrom(RandomSource& random)
{
    return static_cast<std::uint32_t>(double(random.nextUniform()) * 4294967296.0);
}

} // namespace

void frmMain::registerWindowClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    // Double-clicks arrive as messages of their own only with CS_DBLCLKS.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProcedure<frmMain, &frmMain::m_window, &frmMain::handle>;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = WindowClassName;
    RegisterClassExW(&windowClass);
}

frmMain::frmMain(HINSTANCE instance, SettingsStore& store, DataFolder dataFolder, Clock& clock,
    RandomSource& random, MidiPlayer& player, const SettingsOverrides& overrides)
    : m_clock(clock)
    , m_dataFolder(std::move(dataFolder))
    , m_settings(loadRunSettings(store, overrides))
    , m_background(RunColours::background(m_settings.background))
    , m_listEntries(m_dataFolder.pictureList().read())
    , m_walker(PicturesFoundMessage)
    , m_pane(clock, m_settings, RunColours::buttonFace(), PictureReadMessage)
{
    if (!m_settings.firstRunFailure.empty())
        PicturePane::reportLine("could not store the first settings (" + m_settings.firstRunFailure
            + "); using them for this run only");
    registerWindowClass(instance);
    // A tool window stays out of the task bar and the Alt+Tab list. The virtual desktop spans
    // every monitor; the primary one starts at its origin, which lies inside it. The other
    // monitors' painting windows are children: the background is not drawn over them.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    m_window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WindowClassName, WindowTitle,
        WS_POPUP | WS_CLIPCHILDREN, left, top, GetSystemMetrics(SM_CXVIRTUALSCREEN),
        GetSystemMetrics(SM_CYVIRTUALSCREEN), nullptr, nullptr, instance, this);
    if (m_window == nullptr)
        return;
    if (m_settings.paintsEveryScreen()) {
        int screenNumber = 0;
        for (RECT monitor : otherMonitors()) {
            OffsetRect(&monitor, -left, -top);
            m_otherRandom.push_back(std::make_unique<SeededRandomSource>(seedFrom(random)));
            m_otherScreens.push_back(std::unique_ptr<frmMain>(
                new frmMain(instance, *this, monitor, ++screenNumber, *m_otherRandom.back())));
        }
    }
    if (m_settings.calendarShown()) {
        m_calendar = std::make_unique<CalendarBar>();
        m_pane.keepAbove(calendarRect());
    }

    // The songs are read from the store again when the music is started again by key.
    m_music = std::make_unique<MusicController>(
        player,
        [folder = m_dataFolder](int song) { return toUtf8(folder.songFile(song).wstring()); },
        [&store] { return readSongSettings(store); }, m_settings.soundOff, m_settings.musicOn);
    m_input = std::make_unique<RunInput>(clock, m_settings.mouseSensitivity,
        RunInput::Handlers { [this](POINT client) { return overCanvas(client); },
            [this](POINT client) { return contains(calendarRect(), client); },
            [this] { activate(); }, [this] { CloseDown(); } });
    m_input->setMusic(*m_music);
    // The default picture stands in until the walk of the list has found its pictures.
    m_pane.start(m_window, pictureArea(), random, toUtf8(m_dataFolder.defaultPicture().wstring()),
        0, !m_listEntries.empty(), m_listEntries);
}

frmMain::frmMain(
    HINSTANCE instance, const frmMain& primary, RECT area, int screenNumber, RandomSource& random)
    : m_parent(primary.m_window)
    , m_clock(primary.m_clock)
    , m_dataFolder(primary.m_dataFolder)
    , m_settings(primary.m_settings)
    , m_background(primary.m_background)
    , m_areaInParent(area)
    , m_walker(PicturesFoundMessage)
    , m_pane(m_clock, m_settings, RunColours::buttonFace(), PictureReadMessage)
{
    m_window = CreateWindowExW(0, WindowClassName, WindowTitle, WS_CHILD, area.left, area.top,
        area.right - area.left, area.bottom - area.top, m_parent, nullptr, instance, this);
    if (m_window != nullptr)
        m_pane.start(m_window, pictureArea(), random,
            toUtf8(m_dataFolder.defaultPicture().wstring()), screenNumber, false,
            primary.m_listEntries);
}

frmMain::~frmMain()
{
    CloseDown();
}

void frmMain::show()
{
    if (m_window == nullptr)
        return;
    if (isOtherScreen()) {
        ShowWindow(m_window, SW_SHOWNA);
        activate();
        return;
    }
    // The window covers the screen first; what the walk finds comes in while it paints.
    if (!m_listEntries.empty()) {
        PictureFolders folders = WicPictureDecoder::folders();
        if (const std::string problem
            = ListedPictures::exclude(folders, m_dataFolder.excludedFolders());
            !problem.empty())
            PicturePane::reportLine(problem);
        m_walker.start(m_window, std::exchange(m_listEntries, {}), std::move(folders));
    }
    m_presence.begin();
    SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(m_window);
    for (const std::unique_ptr<frmMain>& other : m_otherScreens)
        other->show();
}

void frmMain::walkFound()
{
    for (PictureListWalker::Found& found : m_walker.takeFound()) {
        if (found.complete) {
            for (const std::string& line : found.found.problems)
                PicturePane::reportLine(line);
        }
        // Every monitor goes through the same list, each in its own cycle.
        for (const std::unique_ptr<frmMain>& other : m_otherScreens) {
            if (other->m_pane.started())
                other->m_pane.sequence().takeInList(found.found.entries, found.complete);
        }
        m_pane.sequence().takeInList(std::move(found.found.entries), found.complete);
    }
}

RECT frmMain::pictureArea() const
{
    RECT area {};
    GetClientRect(m_window, &area);
    if (isOtherScreen())
        return area;
    // The primary monitor has the screen's origin.
    POINT origin {};
    ScreenToClient(m_window, &origin);
    return { origin.x, origin.y, origin.x + GetSystemMetrics(SM_CXSCREEN),
        origin.y + GetSystemMetrics(SM_CYSCREEN) };
}

void frmMain::activate()
{
    if (m_calendar)
        SetTimer(m_window, Timer1, OneSecond, nullptr);
    if (!isOtherScreen()) {
        SetTimer(m_window, Timer3, OneSecond, nullptr);
        SetTimer(m_window, TimerMidi, OneSecond, nullptr);
    }
    m_pane.sequence().activate();
}

void frmMain::timerTick(UINT_PTR timer)
{
    if (m_closed || m_pane.timerTick(timer))
        return;
    switch (timer) {
    case Timer1: {
        m_calendar->tick();
        const RECT bar = calendarRect();
        InvalidateRect(m_window, &bar, FALSE);
        break;
    }
    case Timer3:
        m_music->tickSoundOff();
        break;
    case TimerMidi:
        m_music->tickMidi();
        break;
    default:
        break;
    }
}

RECT frmMain::calendarRect() const
{
    return m_calendar ? CalendarBar::placeIn(pictureArea()) : RECT {};
}

bool frmMain::overCanvas(POINT client) const
{
    if (contains(m_pane.canvasRect(), client))
        return true;
    // The other monitors' pictures are pictures too: their windows let the mouse through to
    // this one.
    for (const std::unique_ptr<frmMain>& other : m_otherScreens) {
        const POINT inOther { client.x - other->m_areaInParent.left,
            client.y - other->m_areaInParent.top };
        if (contains(other->m_pane.canvasRect(), inOther))
            return true;
    }
    return false;
}

void frmMain::paintWindow()
{
    PAINTSTRUCT paint {};
    HDC window = BeginPaint(m_window, &paint);
    const RECT bar = calendarRect();
    const int saved = SaveDC(window);
    ExcludeClipRect(window, bar.left, bar.top, bar.right, bar.bottom);
    m_pane.paint(window);
    HBRUSH background = CreateSolidBrush(RunColours::colorRefOf(m_background));
    FillRect(window, &paint.rcPaint, background);
    DeleteObject(background);
    RestoreDC(window, saved);
    if (m_calendar)
        m_calendar->paint(window, bar);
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
    if (m_pane.started())
        m_pane.sequence().end();
    m_window = nullptr;
    if (m_music)
        m_music->stop();
    m_presence.end();
    PostQuitMessage(0);
}

LRESULT frmMain::handle(UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_PAINT:
        paintWindow();
        return 0;
    case WM_ERASEBKGND:
        // WM_PAINT covers every pixel; erasing first would flicker.
        return 1;
    case WM_SIZE:
        // The pictures from now on, and one read or captured for the old size, are fitted to
        // the new one.
        if (m_pane.started()) {
            m_pane.resized(pictureArea());
            m_pane.keepAbove(calendarRect());
        }
        return 0;
    case WM_TIMER:
        timerTick(w);
        return 0;
    case PictureReadMessage:
        m_pane.jobFinished();
        return 0;
    case PicturesFoundMessage:
        walkFound();
        return 0;
    case WM_DESTROY:
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        endRun();
        return 0;
    default:
        break;
    }
    // Another monitor's window leaves the mouse to the primary window beneath it, which ends the
    // run by the same rules everywhere.
    if (isOtherScreen() && message == WM_NCHITTEST)
        return HTTRANSPARENT;
    if (m_input) {
        if (const auto answer = m_input->handle(m_window, message, w, l))
            return *answer;
    }
    return DefWindowProcW(m_window, message, w, l);
}

} // namespace canvasfall::win32
