#include "frmMain.h"

#include "CalendarText.h"
#include "WicRunDecoder.h"
#include "music/MidiPlayer.h"
#include "painting/SeededRandomSource.h"
#include "platform/win32/system/WideText.h"
#include "screensaver/Clock.h"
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
};
constexpr UINT OneSecond = 1000;

constexpr SIZE CalendarBarSize { 271, 25 };
constexpr int CalendarBarLeft = 3;
constexpr RECT CalendarLabelRect { 3, 2, 3 + 261, 2 + 17 };
// 9.75 points, in hundredths.
constexpr int CalendarPointSizeHundredths = 975;
constexpr COLORREF CalendarTextColor = RGB(255, 255, 0);

// The walker of the list's folders, by name only, for the formats WIC reads without extra codecs.
PictureFolders pictureFolders()
{
    return PictureFolders({ "bmp", "dib", "gif", "jpe", "jpeg", "jpg", "png", "tif", "tiff" });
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

int floorHalf(int value)
{
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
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
    RandomSource& random, MidiPlayer& player, const SettingsOverrides& overrides)
    : m_clock(clock)
    , m_dataFolder(std::move(dataFolder))
    , m_settings(loadRunSettings(store, overrides))
    , m_mouseRule(m_settings.mouseSensitivity)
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

    // Each window reads its pictures within the painting limit of a window alone, as the
    // Imaging Component's decoder does. The default picture stands in until the walk of the list
    // has found its pictures.
    RunShell& shell = *this;
    m_sequence = std::make_unique<RunSequence>(shell, m_clock, random, m_settings,
        std::vector<std::string> {}, toUtf8(m_dataFolder.defaultPicture().wstring()),
        RunSequence::Place { 0, RunMemoryBudget(), screenSize(), !m_listEntries.empty() });
    m_sequence->start();
}

frmMain::frmMain(
    HINSTANCE instance, const frmMain& primary, RECT area, int screenNumber, RandomSource& random)
    : m_parent(primary.m_window)
    , m_clock(primary.m_clock)
    , m_dataFolder(primary.m_dataFolder)
    , m_settings(primary.m_settings)
    , m_mouseRule(m_settings.mouseSensitivity)
    , m_walker(PicturesFoundMessage)
    , m_worker(PictureReadMessage)
{
    // The clock line belongs to the primary monitor alone, and so do the songs.
    m_settings.calendar = 0;
    m_background = primary.m_background;
    m_canvasBackground = primary.m_canvasBackground;
    m_areaInParent = area;
    m_window = CreateWindowExW(0, WindowClassName, WindowTitle, WS_CHILD, area.left, area.top,
        area.right - area.left, area.bottom - area.top, m_parent, nullptr, instance, this);
    if (m_window == nullptr)
        return;
    RunShell& shell = *this;
    m_sequence = std::make_unique<RunSequence>(shell, m_clock, random, m_settings,
        std::vector<std::string> {}, toUtf8(m_dataFolder.defaultPicture().wstring()),
        RunSequence::Place { screenNumber, RunMemoryBudget(), screenSize(), false });
    m_sequence->start();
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
    if (isOtherScreen()) {
        ShowWindow(m_window, SW_SHOWNA);
        activate();
        return;
    }
    // The window covers the screen first; what the walk finds comes in while it paints.
    if (!m_listEntries.empty())
        m_walker.start(m_window, std::exchange(m_listEntries, {}), pictureFolders());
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

void frmMain::walkFound()
{
    for (PictureListWalker::Found& found : m_walker.takeFound()) {
        if (found.complete) {
            for (const std::string& line : found.found.problems)
                report(line);
        }
        // Every monitor goes through the same list, each in its own cycle.
        for (const std::unique_ptr<frmMain>& other : m_otherScreens) {
            if (other->m_sequence)
                other->m_sequence->takeInList(found.found.entries, found.complete);
        }
        m_sequence->takeInList(std::move(found.found.entries), found.complete);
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

PixelSize frmMain::screenSize() const
{
    const RECT area = pictureArea();
    return { area.right - area.left, area.bottom - area.top };
}

void frmMain::resized()
{
    if (!m_sequence)
        return;
    m_sequence->resized(screenSize());
    showCanvas(m_shown);
}

void frmMain::runOnWorker(std::function<void()> job)
{
    m_worker.start(m_window, std::move(job));
}

std::unique_ptr<RunDecoder> frmMain::decoderFor(PixelSize screen, PictureBudget)
{
    return std::make_unique<WicRunDecoder>(screen, m_settings.fit, m_canvasBackground);
}

std::unique_ptr<RunCanvas> frmMain::canvasForCapture()
{
    // A canvas used before is filled again in its own memory, which costs a fraction of fresh
    // memory's first touch.
    if (m_spareCanvas)
        return std::move(m_spareCanvas);
    return std::make_unique<DibCanvas>(m_canvasBackground);
}

void frmMain::retireCanvas(std::unique_ptr<RunCanvas> canvas)
{
    // The copies this thread made from the old canvas are done before a worker fills it again.
    GdiFlush();
    m_spareCanvas = std::move(canvas);
}

void frmMain::showCanvas(RunCanvas* canvas)
{
    // Every canvas of the run is one canvasForCapture made.
    m_shown = static_cast<DibCanvas*>(canvas);
    const RECT area = pictureArea();
    const PixelSize size = m_shown ? m_shown->size() : PixelSize {};
    m_canvasOrigin = { area.left + floorHalf(area.right - area.left - size.width),
        area.top + floorHalf(area.bottom - area.top - size.height) };
    // The new canvas may have another size and place: the whole window is drawn again.
    InvalidateRect(m_window, nullptr, FALSE);
}

void frmMain::presentChanges(RunCanvas& canvas)
{
    present(static_cast<DibCanvas&>(canvas).takeChangedRects());
}

void frmMain::presentWhole(RunCanvas& canvas)
{
    const PixelSize size = canvas.pixelSize();
    present({ PixelRect { 0, 0, size.width, size.height } });
}

void frmMain::scheduleFrame(std::chrono::nanoseconds wait)
{
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    SetTimer(m_window, FrameTimer,
        static_cast<UINT>(std::max<long long>(milliseconds, USER_TIMER_MINIMUM)), nullptr);
}

void frmMain::stopFrames()
{
    KillTimer(m_window, FrameTimer);
}

void frmMain::setCycleTimer(bool on)
{
    if (on)
        SetTimer(m_window, Timer2, OneSecond, nullptr);
    else
        KillTimer(m_window, Timer2);
}

void frmMain::report(const std::string& line)
{
    OutputDebugStringW(toWide("Canvasfall: " + line + "\n").c_str());
}

void frmMain::showProblems(const std::vector<std::string>&)
{
    // Nobody reads a line of text over a full-screen run: its problems go to the debug output.
}

void frmMain::present(const std::vector<PixelRect>& canvasRects)
{
    if (canvasRects.empty() || !m_shown || m_shown->deviceContext() == nullptr)
        return;
    HDC window = GetDC(m_window);
    for (const PixelRect& rect : canvasRects)
        BitBlt(window, m_canvasOrigin.x + rect.x, m_canvasOrigin.y + rect.y, rect.width,
            rect.height, m_shown->deviceContext(), rect.x, rect.y, SRCCOPY);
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
    if (!isOtherScreen()) {
        SetTimer(m_window, Timer3, OneSecond, nullptr);
        SetTimer(m_window, TimerMidi, OneSecond, nullptr);
    }
    m_sequence->activate();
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
        m_sequence->cycleTick();
        break;
    case Timer3:
        m_music->tickSoundOff();
        break;
    case TimerMidi:
        m_music->tickMidi();
        break;
    case FrameTimer:
        KillTimer(m_window, FrameTimer);
        m_sequence->frameDue();
        break;
    default:
        break;
    }
}

RECT frmMain::canvasRect() const
{
    const PixelSize size = m_shown ? m_shown->size() : PixelSize {};
    return { m_canvasOrigin.x, m_canvasOrigin.y, m_canvasOrigin.x + size.width,
        m_canvasOrigin.y + size.height };
}

RECT frmMain::calendarRect() const
{
    if (!m_settings.calendarShown())
        return {};
    const RECT area = pictureArea();
    const int left = area.left + CalendarBarLeft;
    const int top = area.bottom - CalendarBarSize.cy;
    return { left, top, left + CalendarBarSize.cx, top + CalendarBarSize.cy };
}

bool frmMain::overCanvas(POINT client) const
{
    if (contains(canvasRect(), client))
        return true;
    // The other monitors' pictures are pictures too: their windows let the mouse through to
    // this one.
    for (const std::unique_ptr<frmMain>& other : m_otherScreens) {
        const POINT inOther { client.x - other->m_areaInParent.left,
            client.y - other->m_areaInParent.top };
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
    if (m_shown && m_shown->deviceContext() != nullptr) {
        BitBlt(window, canvas.left, canvas.top, canvas.right - canvas.left,
            canvas.bottom - canvas.top, m_shown->deviceContext(), 0, 0, SRCCOPY);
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
    if (m_sequence)
        m_sequence->end();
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
    switch (message) {
    case WM_PAINT:
        paintWindow();
        return 0;
    case WM_ERASEBKGND:
        // WM_PAINT covers every pixel; erasing first would flicker.
        return 1;
    case WM_SIZE:
        resized();
        return 0;
    case WM_TIMER:
        timerTick(w);
        return 0;
    case PictureReadMessage:
        m_worker.jobFinished();
        if (!m_closed)
            m_sequence->jobDone();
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
    if (isOtherScreen())
        return message == WM_NCHITTEST ? HTTRANSPARENT : DefWindowProcW(m_window, message, w, l);
    return handleInput(message, w, l);
}

LRESULT frmMain::handleInput(UINT message, WPARAM w, LPARAM l)
{
    const POINT at { GET_X_LPARAM(l), GET_Y_LPARAM(l) };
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
