/*
 * Takes the screen holding the window's centre, else the first, and calls the window a preview
 * when it is narrower or shorter. Example: 400x300 on 1920x1080 is a preview.
 */
#include "SettingsPreview.h"

namespace canvasfall {

bool isSettingsPreview(const QRect& hostWindow, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return false;
    QRect screen = screens.front();
    for (const QRect& candidate : screens) {
        if (candidate.contains(hostWindow.center())) {
            screen = candidate;
            break;
        }
    }
    return hostWindow.width() < screen.width() || hostWindow.height() < screen.height();
}

} // namespace canvasfall
