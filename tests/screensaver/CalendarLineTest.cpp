#include "screensaver/CalendarLine.h"

#include <gtest/gtest.h>

namespace canvasfall {
namespace {

TEST(CalendarLine, PutsDateAndTimeInTheirPlaces)
{
    EXPECT_EQ((CalendarLine { "Tuesday", "Dec", "15", "2026", "8:16:41 AM" }.text()),
        "Tuesday, Dec 15 2026 --- 8:16:41 AM");
    // Names in other scripts pass through byte for byte.
    EXPECT_EQ((CalendarLine { "火曜日", "12月", "15", "2026", "8:16:41" }.text()),
        "火曜日, 12月 15 2026 --- 8:16:41");
}

} // namespace
} // namespace canvasfall
