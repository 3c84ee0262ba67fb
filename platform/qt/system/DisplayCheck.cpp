#include "DisplayCheck.h"

#include "AppTranslations.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <X11/Xlib.h>
#include <algorithm>
#include <sys/stat.h>

namespace canvasfall {

namespace {

bool isX11Platform(const QString& name)
{
    return name == u"xcb";
}

bool isWaylandPlatform(const QString& name)
{
    return name.startsWith(QLatin1String("wayland"));
}

// The platform names of QT_QPA_PLATFORM ("wayland;xcb" lists fallbacks, ":" adds options).
QStringList platformNames(const QString& variable)
{
    QStringList names;
    for (const QString& entry : variable.split(u';', Qt::SkipEmptyParts))
        names.append(entry.section(u':', 0, 0).trimmed());
    return names;
}

QString waylandSocketPath(const DisplayEnvironment& environment)
{
    if (environment.waylandDisplay.startsWith(u'/'))
        return environment.waylandDisplay;
    if (environment.runtimeDir.isEmpty())
        return {};
    return environment.runtimeDir + u'/' + environment.waylandDisplay;
}

// Why X cannot be used, or an empty text when it can.
QString x11Problem(const DisplayEnvironment& environment, const DisplaySystem& system)
{
    if (environment.display.isEmpty())
        return translated("DisplayCheck", "DISPLAY is not set");
    if (!system.x11DisplayOpens(environment.display))
        return translated("DisplayCheck", "the X display \"%1\" cannot be opened")
            .arg(environment.display);
    return {};
}

// Why Wayland cannot be used, or an empty text when it can.
QString waylandProblem(const DisplayEnvironment& environment, const DisplaySystem& system)
{
    if (environment.waylandDisplay.isEmpty())
        return translated("DisplayCheck", "WAYLAND_DISPLAY is not set");
    const QString socket = waylandSocketPath(environment);
    if (socket.isEmpty())
        return translated("DisplayCheck",
            "XDG_RUNTIME_DIR, where the Wayland display \"%1\" would be, is "
            "not set")
            .arg(environment.waylandDisplay);
    if (!system.isSocket(socket))
        return translated("DisplayCheck", "the Wayland display \"%1\" does not exist").arg(socket);
    if (!system.waylandPluginInstalled())
        return translated(
            "DisplayCheck", "Qt's Wayland platform (package qt6-wayland) is not installed");
    return {};
}

} // namespace

DisplayEnvironment DisplayEnvironment::fromProcess()
{
    return { qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
        qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_RUNTIME_DIR") };
}

DisplaySystem DisplaySystem::real()
{
    DisplaySystem system;
    system.x11DisplayOpens = [](const QString& displayName) {
        // The connection stays open until the program ends: closing a server's only connection
        // makes a server started without -noreset (as xvfb-run starts Xvfb) reset, and Qt's
        // own connection a moment later would then be refused.
        static Display* display = nullptr;
        if (!display)
            display = XOpenDisplay(displayName.toLocal8Bit().constData());
        return display != nullptr;
    };
    system.isSocket = [](const QString& path) {
        struct stat status { };
        return ::stat(path.toLocal8Bit().constData(), &status) == 0 && S_ISSOCK(status.st_mode);
    };
    system.waylandPluginInstalled = [] {
        const QDir platforms(
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
        return !platforms.entryList({ QStringLiteral("libqwayland*.so") }, QDir::Files).isEmpty();
    };
    return system;
}

DisplayCheck checkDisplay(
    const DisplayEnvironment& environment, const DisplaySystem& system, DisplayNeed need)
{
    const QStringList named = platformNames(environment.qpaPlatform);
    const bool anyNamed = !named.isEmpty();
    const bool x11Named = std::any_of(named.begin(), named.end(), isX11Platform);
    const bool waylandNamed = std::any_of(named.begin(), named.end(), isWaylandPlatform);
    // A platform that shows on no display (offscreen, minimal, vnc, a framebuffer) is Qt's
    // business; so are the modes that find their X window missing under it.
    if (anyNamed && !std::all_of(named.begin(), named.end(), [](const QString& name) {
            return isX11Platform(name) || isWaylandPlatform(name);
        }))
        return {};

    if (need == DisplayNeed::X11 && (!anyNamed || x11Named)) {
        if (const QString x11 = x11Problem(environment, system); !x11.isEmpty())
            return { translated(
                         "DisplayCheck", "painting in a host's window needs an X display: %1")
                         .arg(x11),
                {} };
        return {};
    }

    const bool tryX11 = !anyNamed || x11Named;
    const bool tryWayland = !anyNamed || waylandNamed;
    const QString x11 = tryX11 ? x11Problem(environment, system) : QString();
    if (tryX11 && x11.isEmpty())
        return {};
    const QString wayland = tryWayland ? waylandProblem(environment, system) : QString();
    if (tryWayland && wayland.isEmpty())
        return { {}, anyNamed ? QString() : QStringLiteral("wayland") };

    QStringList reasons;
    if (tryX11)
        reasons.append(x11);
    if (tryWayland)
        reasons.append(wayland);
    QString line = translated("DisplayCheck", "no display to show windows on");
    if (anyNamed)
        line += QStringLiteral(" (QT_QPA_PLATFORM=%1)").arg(environment.qpaPlatform);
    return { line + QStringLiteral(": ") + reasons.join(translated("DisplayCheck", ", and ")), {} };
}

} // namespace canvasfall
