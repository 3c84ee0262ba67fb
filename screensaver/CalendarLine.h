#pragma once

#include <string>

namespace canvasfall {

// The clock line's parts, each already in the person's language (UTF-8): the date as weekday,
// abbreviated month, day and year, and the time of day as the platform writes it for that
// language, hours, minutes and seconds without the time zone.
struct CalendarLine {
    std::string weekday;
    std::string month;
    std::string day;
    std::string year;
    std::string time;

    // For example "Tuesday, Mar 5 2024 --- 2:07:09 PM".
    std::string text() const;
};

} // namespace canvasfall
