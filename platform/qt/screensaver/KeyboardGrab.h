#pragma once

#include <functional>

class QWidget;

namespace canvasfall {

// Takes the keyboard for a window being mapped, so that every key reaches the run whichever
// window the window system thinks has the focus. The grab succeeds only once the window is on
// the screen, so it is tried again for a while, until it does or until givenUp says so.
class KeyboardGrab {
public:
    static void takeFor(QWidget& window, std::function<bool()> givenUp);
};

} // namespace canvasfall
