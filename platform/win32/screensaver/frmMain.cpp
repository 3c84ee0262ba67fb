#include "frmMain.h"

#include <array>
#include <windowsx.h>

namespace canvasfall::win32 {

namespace {

constexpr const wchar_t* WindowClassName = L"CanvasfallRun";
constexpr const wchar_t* WindowTitle = L"Canvasfall";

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

} // namespace

void frmMain::registerWindowClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    // Double-clicks arrive as messages of their own only with CS_DBLCLKS.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = frmMain::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = WindowClassName;
    RegisterClassExW(&windowClass);
}

frmMain::frmMain(HINSTANCE instance, const Clock& clock, int mouseSensitivity)
    : m_clock(clock)
    , m_mouseRule(mouseSensitivity)
    , m_music(
          m_player, [](int) { return std::string(); }, [] { return std::array<int, 10> {}; },
          std::string(), false)
{
    registerWindowClass(instance);
    // A tool window stays out of the task bar and the Alt+Tab list.
    m_window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WindowClassName, WindowTitle,
        WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
}

frmMain::~frmMain()
{
    CloseDown();
}

void frmMain::show()
{
    if (m_window == nullptr)
        return;
    ShowCursor(FALSE);
    m_cursorHidden = true;
    // The virtual desktop spans every monitor; its origin is left of or above the primary
    // monitor's when a monitor stands there.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    SetWindowPos(m_window, HWND_TOPMOST, left, top, width, height, SWP_SHOWWINDOW);
    SetForegroundWindow(m_window);
    BOOL previous = FALSE;
    SystemParametersInfoW(SPI_SCREENSAVERRUNNING, TRUE, &previous, 0);
    m_flagSet = true;
}

void frmMain::CloseDown()
{
    if (m_closed)
        return;
    m_closed = true;
    m_music.stop();
    if (m_cursorHidden) {
        ShowCursor(TRUE);
        m_cursorHidden = false;
    }
    if (m_flagSet) {
        BOOL previous = FALSE;
        SystemParametersInfoW(SPI_SCREENSAVERRUNNING, FALSE, &previous, 0);
        m_flagSet = false;
    }
    if (m_window != nullptr) {
        // The window's last messages no longer reach this object, which may be going away.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
        m_window = nullptr;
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
    // A released button, a click or a double-click on the background ends the run.
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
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

void frmMain::activate()
{
    POINT cursor {};
    GetCursorPos(&cursor);
    m_mouseRule.activate({ cursor.x, cursor.y });
}

void frmMain::keyPressed(WPARAM virtualKey)
{
    // S, N and Q belong to the music; every other key ends the run.
    if (m_music.keyPressed(musicKeyFromVirtualKey(virtualKey))
        == MusicController::KeyOutcome::EndRun)
        CloseDown();
}

void frmMain::pointerMoved(LPARAM position)
{
    POINT point { GET_X_LPARAM(position), GET_Y_LPARAM(position) };
    ClientToScreen(m_window, &point);
    // Nothing covers the background yet, so every move is over it.
    if (m_mouseRule.pointerMoved({ point.x, point.y }, true, m_clock.now())
        == MouseRule::Outcome::EndRun)
        CloseDown();
}

} // namespace canvasfall::win32
