#pragma once

#include "screensaver/MouseRule.h"

#include <functional>
#include <optional>
#include <windows.h>

namespace canvasfall {
class Clock;
class MusicController;
} // namespace canvasfall

namespace canvasfall::win32 {

// The input of a full-screen run, as the cores' rules take it: S, N and Q go to the music, every
// other key ends the run; mouse moves count by the mouse rule; a released button ends the run on
// the background, a double-click on the picture as well, while the clock line takes both.
class RunInput {
public:
    struct Handlers {
        std::function<bool(POINT client)> overPicture;
        std::function<bool(POINT client)> overCalendar;
        // The window has become active for the first time: the painting may begin.
        std::function<void()> activated;
        std::function<void()> end;
    };

    RunInput(Clock& clock, int mouseSensitivity, Handlers handlers);

    // The music the keys S, N and Q go to; it must outlive this object.
    void setMusic(MusicController& music) { m_music = &music; }
    // The mouse rule starts counting from where the pointer is now.
    void activate();

    // What the window answers to message; nothing for a message that is not the run's input.
    std::optional<LRESULT> handle(HWND window, UINT message, WPARAM w, LPARAM l);

private:
    void pointerMoved(HWND window, POINT client);

    Clock& m_clock;
    MouseRule m_mouseRule;
    Handlers m_handlers;
    MusicController* m_music = nullptr;
};

} // namespace canvasfall::win32
