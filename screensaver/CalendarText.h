#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace canvasfall {

// The clock line: the date as weekday, abbreviated month, day and year, " --- ", and the time in
// the locale's long format, names in the locale's language. For example
// "Tuesday, Mar 5 2024 --- 2:07:09 PM Central European Standard Time".
QString calendarText(const QDateTime& moment, const QLocale& locale);

} // namespace canvasfall
