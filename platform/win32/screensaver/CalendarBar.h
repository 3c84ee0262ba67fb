#pragma once

#include <string>
#include <windows.h>

namespace canvasfall::win32 {

// The clock line: a black bar at the bottom left of the pictures' area, its text in bold italic
// yellow Arial.
class CalendarBar {
public:
    CalendarBar();
    ~CalendarBar();
    CalendarBar(const CalendarBar&) = delete;
    CalendarBar& operator=(const CalendarBar&) = delete;

    // Where the bar lies in an area of the window.
    static RECT placeIn(RECT area);
    // Takes the date and time as they are now.
    void tick();
    void paint(HDC context, RECT bar) const;

private:
    HFONT m_font = nullptr;
    std::wstring m_text;
};

} // namespace canvasfall::win32
