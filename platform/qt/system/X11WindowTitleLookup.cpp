/*
 * Tells whether any window has a given title by walking every screen's tree depth-first from its
 * root with an explicit stack. The walk runs between two XSync calls, with a handler that ignores
 * X errors, since windows may vanish while it runs. Each title comes from _NET_WM_NAME in UTF-8,
 * else from WM_NAME.
 */
#include "X11WindowTitleLookup.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <vector>

namespace canvasfall {

namespace {

// Windows may vanish while the tree is walked; their errors are expected and ignored.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Reads _NET_WM_NAME as UTF8_STRING (up to 1024 32-bit units); when it is missing or empty, falls
// back to WM_NAME, decoded by the locale, or as Latin-1 when that fails.
QString windowTitle(Display* display, Window window, Atom netWmName, Atom utf8String)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8String, &type, &format,
            &count, &remaining, &data)
            == Success
        && data) {
        const QString title = type == utf8String && format == 8
            ? QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count))
            : QString();
        XFree(data);
        if (!title.isEmpty())
            return title;
    }
    XTextProperty property {};
    if (!XGetWMName(display, window, &property) || !property.value)
        return {};
    QString title;
    char** list = nullptr;
    int listCount = 0;
    // Xlib returns Success or a positive count of characters it could not convert; both still give
    // a list to use.
    if (XmbTextPropertyToTextList(display, &property, &list, &listCount) >= Success && list) {
        if (listCount > 0)
            title = QString::fromLocal8Bit(list[0]);
        XFreeStringList(list);
    } else {
        title = QString::fromLatin1(
            reinterpret_cast<const char*>(property.value), static_cast<qsizetype>(property.nitems));
    }
    XFree(property.value);
    return title;
}

} // namespace

X11WindowTitleLookup::X11WindowTitleLookup(_XDisplay* display)
    : m_display(display)
{
}

bool X11WindowTitleLookup::windowExists(const QString& title) const
{
    Display* display = m_display;
    // Interned with only_if_exists False, so both atoms are valid even on a fresh server.
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);

    // Errors from earlier requests reach the previous handler; only the walk's errors are ignored.
    XSync(display, False);
    auto* previousHandler = XSetErrorHandler(ignoreXError);
    bool found = false;
    std::vector<Window> pending;
    for (int screen = 0; screen < ScreenCount(display); ++screen)
        pending.push_back(RootWindow(display, screen));
    while (!pending.empty() && !found) {
        const Window window = pending.back();
        pending.pop_back();
        // An exact, case-sensitive comparison with the decoded title.
        if (windowTitle(display, window, netWmName, utf8String) == title) {
            found = true;
            break;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int childCount = 0;
        // A window that vanished makes XQueryTree fail and leaves children null, so its subtree is
        // skipped.
        if (XQueryTree(display, window, &root, &parent, &children, &childCount) && children) {
            pending.insert(pending.end(), children, children + childCount);
            XFree(children);
        }
    }
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    return found;
}

} // namespace canvasfall
