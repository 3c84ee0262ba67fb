/*
 * Draws the clock line. The constructor makes a bold italic Arial font sized for the screen's DPI,
 * tick() stores the current local time as wide text, and paint() fills the given bar black and
 * centres that text in yellow inside it. placeIn() gives the bar's rectangle at the bottom left of
 * an area; the caller positions, ticks and paints in that order.
 */
#include "CalendarBar.h"

#include "CalendarText.h"
#include "platform/win32/system/WideText.h"

namespace canvasfall::win32 {

namespace {

constexpr SIZE BarSize { 271, 25 };
constexpr int BarLeft = 3;
constexpr RECT LabelRect { 3, 2, 3 + 261, 2 + 17 };
// 9.75 points, in hundredths.
constexpr int PointSizeHundredths = 975;
constexpr COLORREF TextColor = RGB(255, 255, 0);

} // namespace

CalendarBar::CalendarBar()
{
    HDC screen = GetDC(nullptr);
    // MulDiv rounds 975 × DPI / 7200: at 96 DPI that is 13 pixels. The minus sign asks for a
    // character height rather than a cell height.
    const int height = -MulDiv(PointSizeHundredths, GetDeviceCaps(screen, LOGPIXELSY), 72 * 100);
    ReleaseDC(nullptr, screen);
    m_font = CreateFontW(height, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
        L"Arial");
}

CalendarBar::~CalendarBar()
{
    if (m_font != nullptr)
        DeleteObject(m_font);
}

RECT CalendarBar::placeIn(RECT area)
{
    const int left = area.left + BarLeft;
    // The bar sits on the area's bottom edge, BarLeft pixels in from its left.
    const int top = area.bottom - BarSize.cy;
    return { left, top, left + BarSize.cx, top + BarSize.cy };
}

void CalendarBar::tick()
{
    SYSTEMTIME now {};
    GetLocalTime(&now);
    m_text = toWide(calendarText(now));
}

void CalendarBar::paint(HDC context, RECT bar) const
{
    FillRect(context, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT label = LabelRect;
    OffsetRect(&label, bar.left, bar.top);
    // The context's own font is put back after drawing, so the caller's context is left as it was.
    const HGDIOBJ previousFont = SelectObject(context, m_font);
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, TextColor);
    DrawTextW(context, m_text.c_str(), static_cast<int>(m_text.size()), &label,
        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(context, previousFont);
}

} // namespace canvasfall::win32
