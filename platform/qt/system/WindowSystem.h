#pragma once

namespace canvasfall {

// The window system the running QGuiApplication talks to. X11 lets a program place its windows
// and grab the keyboard; Wayland leaves both to the compositor, which is asked for full screen
// instead and gives the keys to the window it focuses.
enum class WindowSystem { X11, Wayland, Other };

// Needs a QGuiApplication; Other without one (and for offscreen, minimal and the like).
WindowSystem applicationWindowSystem();

} // namespace canvasfall
