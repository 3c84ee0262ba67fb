/*
 * Turns a full-screen run's window messages into the run's actions: ending it, sending keys to the
 * music, and passing pointer moves to the mouse rule in screen pixels with the clock's time.
 * handle answers only the messages it owns and returns nothing for the rest, leaving them to the
 * caller.
 */
#include "RunInput.h"

#include "music/MusicController.h"
#include "platform/win32/music/MusicKeyFromVirtualKey.h"
#include "screensaver/Clock.h"

#include <windowsx.h>

namespace canvasfall::win32 {

RunInput::RunInput(Clock& clock, int mouseSensitivity, Handlers handlers)
    : m_clock(clock)
    , m_mouseRule(mouseSensitivity)
    , m_handlers(std::move(handlers))
{
}

void RunInput::activate()
{
    POINT cursor {};
    GetCursorPos(&cursor);
    m_mouseRule.activate({ cursor.x, cursor.y });
}

std::optional<LRESULT> RunInput::handle(HWND window, UINT message, WPARAM w, LPARAM l)
{
    const POINT at { GET_X_LPARAM(l), GET_Y_LPARAM(l) };
    switch (message) {
    case WM_ACTIVATE:
        // Only while the mouse rule is not yet activated does an activation set its starting point
        // and call activated.
        if (LOWORD(w) != WA_INACTIVE && !m_mouseRule.activated()) {
            activate();
            m_handlers.activated();
        }
        return std::nullopt;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // S, N and Q belong to the music; every other key ends the run.
        if (m_music == nullptr
            || m_music->keyPressed(musicKeyFromVirtualKey(w))
                == MusicController::KeyOutcome::EndRun)
            m_handlers.end();
        return 0;
    case WM_MOUSEMOVE:
        pointerMoved(window, at);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // Only a release over neither the picture nor the clock line ends the run.
        if (!m_handlers.overPicture(at) && !m_handlers.overCalendar(at))
            m_handlers.end();
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // The picture does not protect against a double-click, only the clock line does.
        if (!m_handlers.overCalendar(at))
            m_handlers.end();
        return 0;
    case WM_SYSCOMMAND:
        // Windows would start the screensaver again, over this one, when its idle time passes.
        if ((w & 0xFFF0) == SC_SCREENSAVE)
            return 0;
        return std::nullopt;
    case WM_SETCURSOR:
        // A null cursor hides the pointer over the window, and TRUE stops further cursor handling.
        SetCursor(nullptr);
        return TRUE;
    case WM_CLOSE:
        m_handlers.end();
        return 0;
    default:
        return std::nullopt;
    }
}

void RunInput::pointerMoved(HWND window, POINT client)
{
    // The rule works on screen positions, like those activate reads with GetCursorPos, while the
    // handlers judge client positions.
    POINT screen = client;
    ClientToScreen(window, &screen);
    const bool overBackground = !m_handlers.overPicture(client) && !m_handlers.overCalendar(client);
    if (m_mouseRule.pointerMoved({ screen.x, screen.y }, overBackground, m_clock.now())
        == MouseRule::Outcome::EndRun)
        m_handlers.end();
}

} // namespace canvasfall::win32
