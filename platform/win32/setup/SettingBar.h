#pragma once

#include <string_view>
#include <windows.h>

namespace canvasfall::win32 {

// A horizontal scroll bar of the dialog with the range and steps of its description in the setup
// core.
class SettingBar {
public:
    SettingBar() = default;
    SettingBar(HWND page, std::string_view name);

    HWND window() const { return m_bar; }
    int value() const;
    void setValue(int value);

    // The bar's new value for a WM_HSCROLL request (arrows, page, thumb dragged or dropped),
    // moved there; nothing changes for the requests that end a scroll.
    int scroll(WPARAM request);

private:
    HWND m_bar = nullptr;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_smallStep = 1;
    int m_largeStep = 1;
};

} // namespace canvasfall::win32
