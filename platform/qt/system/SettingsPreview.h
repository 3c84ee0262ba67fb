#pragma once

#include <QList>
#include <QRect>

namespace canvasfall {

// Whether a host's window is the small preview of a settings dialog rather than the screen the
// host blanks: it is smaller than the screen it lies on. A screensaver's window covers a whole
// monitor; a preview sits inside a dialog and must stay silent. Rectangles are in the display's
// pixels; a window on no screen is measured against the first.
bool isSettingsPreview(const QRect& hostWindow, const QList<QRect>& screens);

} // namespace canvasfall
