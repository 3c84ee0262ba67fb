#include "WindowSystem.h"

#include <QGuiApplication>

namespace canvasfall {

WindowSystem applicationWindowSystem()
{
    if (!qGuiApp)
        return WindowSystem::Other;
    const QString platform = QGuiApplication::platformName();
    // "wayland", or "wayland-egl" and friends when the client integration is chosen by hand.
    if (platform.startsWith(QLatin1String("wayland")))
        return WindowSystem::Wayland;
    if (platform == QLatin1String("xcb"))
        return WindowSystem::X11;
    return WindowSystem::Other;
}

} // namespace canvasfall
