/*
 * Builds the clock line from a local time. Each date part is formatted on its own in the user's
 * locale, the time in the user's long time format, and CalendarLine joins them.
 */
#include "CalendarText.h"

#include "platform/win32/system/WideText.h"
#include "screensaver/CalendarLine.h"

namespace canvasfall::win32 {

namespace {

std::string datePart(const SYSTEMTIME& time, const wchar_t* picture)
{
    wchar_t text[128] {};
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, picture, text,
        static_cast<int>(std::size(text)), nullptr);
    // A failed format returns length 0, which gives an empty part instead of stopping the line.
    return length > 0 ? toUtf8(text) : std::string();
}

} // namespace

std::string calendarText(const SYSTEMTIME& localTime)
{
    wchar_t time[128] {};
    // No format given: the person's long time format, which on Windows never names a zone.
    GetTimeFormatEx(
        LOCALE_NAME_USER_DEFAULT, 0, &localTime, nullptr, time, static_cast<int>(std::size(time)));
    const CalendarLine line {
        datePart(localTime, L"dddd"),
        datePart(localTime, L"MMM"),
        datePart(localTime, L"d"),
        datePart(localTime, L"yyyy"),
        toUtf8(time),
    };
    return line.text();
}

} // namespace canvasfall::win32
