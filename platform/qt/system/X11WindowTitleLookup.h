#pragma once

#include "WindowTitleLookup.h"

struct _XDisplay;

namespace canvasfall {

// Walks the X window tree from the root and compares each window's title (_NET_WM_NAME, else
// WM_NAME) with the wanted one.
class X11WindowTitleLookup final : public WindowTitleLookup {
public:
    explicit X11WindowTitleLookup(_XDisplay* display);
    bool windowExists(const QString& title) const override;

private:
    _XDisplay* m_display;
};

} // namespace canvasfall
