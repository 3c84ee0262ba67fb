#pragma once

#include <QRect>
#include <QSize>
#include <optional>

struct _XDisplay;

namespace canvasfall {

// A window that another program owns, such as a screensaver host's, seen through Xlib: how large
// it is and whether it still exists. The host may destroy it at any moment; a question about a
// vanished window is answered, never fatal.
class X11HostWindow {
public:
    X11HostWindow(_XDisplay* display, unsigned long window);

    // The Xlib connection of the running QGuiApplication; nullptr on any other window system
    // (Wayland, offscreen), where a program cannot draw in another program's window.
    static _XDisplay* applicationDisplay();

    // Called before the QApplication exists: a window id from a screensaver host names an X11
    // window, so the program talks to X11 even in a Wayland session (through Xwayland), unless
    // QT_QPA_PLATFORM says otherwise.
    static void preferX11();

    // The root window of the display's default screen.
    static unsigned long rootWindow(_XDisplay* display);

    unsigned long id() const { return m_window; }

    // The window's size, or std::nullopt when there is no such window (any more).
    std::optional<QSize> size() const;

    // The window's place on the root window and its size, or std::nullopt when it is gone.
    std::optional<QRect> rectOnRoot() const;

private:
    _XDisplay* m_display;
    unsigned long m_window;
};

} // namespace canvasfall
