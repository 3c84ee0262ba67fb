/*
 * Joins the clock line's parts into one text, in a fixed order.
 */
#include "CalendarLine.h"

namespace canvasfall {

std::string CalendarLine::text() const
{
    return weekday + ", " + month + " " + day + " " + year + " --- " + time;
}

} // namespace canvasfall
