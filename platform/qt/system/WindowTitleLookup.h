#pragma once

#include <QString>
#include <memory>

namespace canvasfall {

// Finds out whether a window with a given title exists on the desktop, such as the host's
// "Display Properties" dialog.
class WindowTitleLookup {
public:
    virtual ~WindowTitleLookup() = default;
    virtual bool windowExists(const QString& title) const = 0;
};

// The lookup for the running window system: X11 when the application runs on it; elsewhere one
// that finds nothing, as no other window system lets a program look at other programs' windows.
// Needs a QGuiApplication.
std::unique_ptr<WindowTitleLookup> createWindowTitleLookup();

} // namespace canvasfall
