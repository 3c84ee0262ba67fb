#include "X11HostWindow.h"

#include <QGuiApplication>
#include <X11/Xlib.h>

namespace canvasfall {

namespace {

// A window that vanished between two questions raises BadWindow or BadDrawable; the question's
// own result already says so, and Xlib's default handler would end the program.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

X11HostWindow::X11HostWindow(_XDisplay* display, unsigned long window)
    : m_display(display)
    , m_window(window)
{
}

_XDisplay* X11HostWindow::applicationDisplay()
{
    const auto* x11
        = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

void X11HostWindow::preferX11()
{
    // Without an X display (a Wayland session without Xwayland) Qt keeps its own choice, and
    // the modes that need X11 end quietly instead of Qt aborting.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

unsigned long X11HostWindow::rootWindow(_XDisplay* display)
{
    return DefaultRootWindow(display);
}

std::optional<QSize> X11HostWindow::size() const
{
    if (!m_display || m_window == 0)
        return std::nullopt;
    XSync(m_display, False);
    auto* previousHandler = XSetErrorHandler(ignoreXError);
    XWindowAttributes attributes {};
    const Status found = XGetWindowAttributes(m_display, m_window, &attributes);
    XSync(m_display, False);
    XSetErrorHandler(previousHandler);
    if (!found)
        return std::nullopt;
    return QSize(attributes.width, attributes.height);
}

std::optional<QRect> X11HostWindow::rectOnRoot() const
{
    if (!m_display || m_window == 0)
        return std::nullopt;
    XSync(m_display, False);
    auto* previousHandler = XSetErrorHandler(ignoreXError);
    XWindowAttributes attributes {};
    int x = 0;
    int y = 0;
    Window child = 0;
    const bool found = XGetWindowAttributes(m_display, m_window, &attributes)
        && XTranslateCoordinates(m_display, m_window, attributes.root, 0, 0, &x, &y, &child);
    XSync(m_display, False);
    XSetErrorHandler(previousHandler);
    if (!found)
        return std::nullopt;
    return QRect(x, y, attributes.width, attributes.height);
}

} // namespace canvasfall
