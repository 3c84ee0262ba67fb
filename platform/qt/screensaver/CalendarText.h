#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace canvasfall {

// The clock line (composed by CalendarLine): the date as weekday, abbreviated month, day and year,
// " --- ", and the time of day with hours, minutes and seconds in the locale's own order and marks
// (and its day half, where the language has one), names in the locale's language. For example
// "Tuesday, Mar 5 2024 --- 2:07:09 PM".
QString calendarText(const QDateTime& moment, const QLocale& locale);

// The locale's long time format without its time zone, which the clock line leaves out: the
// zone adds nothing on one's own screen, and its long names would make the line shrink.
QString timeFormatWithoutZone(const QLocale& locale);

} // namespace canvasfall
