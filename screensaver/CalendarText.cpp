/*
 * Builds the clock line from a fixed date pattern, using the locale's names and long time format.
 */
#include "CalendarText.h"

namespace canvasfall {

QString calendarText(const QDateTime& moment, const QLocale& locale)
{
    return locale.toString(moment.date(), QStringLiteral("dddd, MMM d yyyy"))
        + QStringLiteral(" --- ") + locale.toString(moment.time(), QLocale::LongFormat);
}

} // namespace canvasfall
