/*
 * Picks the title lookup: Xlib walking when Qt runs on X11 with a display, otherwise one whose
 * windowExists always answers false.
 */
#include "WindowTitleLookup.h"

#include "X11WindowTitleLookup.h"

#include <QGuiApplication>

namespace canvasfall {

namespace {

class NoWindowTitleLookup final : public WindowTitleLookup {
public:
    bool windowExists(const QString&) const override { return false; }
};

} // namespace

std::unique_ptr<WindowTitleLookup> createWindowTitleLookup()
{
    if (auto* x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        if (x11->display())
            return std::make_unique<X11WindowTitleLookup>(x11->display());
    }
    return std::make_unique<NoWindowTitleLookup>();
}

} // namespace canvasfall
