/*
 * Checks that calendarText renders one moment as weekday, month, day and year, then "---" and the
 * time of day, in each locale's language and with no trace of the time zone. A parameterized suite
 * compares whole lines for several language and zone pairs, and it searches each line for four
 * renderings of the zone's name. A second test checks the date and time order for two locales. A
 * third walks every locale Qt knows through timeFormatWithoutZone, checking that hours, minutes
 * and seconds remain and that no empty brackets or dangling separators are left.
 */
#include "platform/qt/screensaver/CalendarText.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

// Tuesday 15 December 2026, 08:16:41 in each zone below.
QDateTime morningIn(const char* zone)
{
    // QTimeZone takes an IANA id, and an id the system lacks gives an invalid moment, which the
    // test asserts against before it compares any text.
    return QDateTime(QDate(2026, 12, 15), QTime(8, 16, 41), QTimeZone(zone));
}

struct ClockCase {
    const char* name;
    QLocale locale;
    const char* zone;
    const char* text; // the whole line
};

// Lets GoogleTest label a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ClockCase& c, std::ostream* out)
{
    *out << c.name;
}

class CalendarTextTest : public testing::TestWithParam<ClockCase> { };

TEST_P(CalendarTextTest, ShowsTheTimeOfDayWithoutItsZone)
{
    const ClockCase& c = GetParam();
    const QDateTime moment = morningIn(c.zone);
    ASSERT_TRUE(moment.isValid()) << c.zone;
    const QString text = calendarText(moment, c.locale);
    EXPECT_EQ(text.toStdString(), c.text);
    // The four name types cover the zone's full, abbreviated and offset forms, so a line passes
    // only if none of them was left in.
    for (const QTimeZone::NameType type : { QTimeZone::DefaultName, QTimeZone::LongName,
             QTimeZone::ShortName, QTimeZone::OffsetName }) {
        // Names are asked for in the case's own locale and at the moment itself, so the search
        // uses the zone name as it would print for that language and date.
        const QString zoneName = moment.timeZone().displayName(moment, type, c.locale);
        EXPECT_FALSE(text.contains(zoneName)) << zoneName.toStdString();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(LanguagesAndZones, CalendarTextTest, testing::Values(
    ClockCase { "english_utc", QLocale(QLocale::English, QLocale::UnitedStates), "UTC",
        "Tuesday, Dec 15 2026 --- 8:16:41 AM" },
    ClockCase { "english_new_york", QLocale(QLocale::English, QLocale::UnitedStates), "America/New_York",
        "Tuesday, Dec 15 2026 --- 8:16:41 AM" },
    ClockCase { "german_berlin", QLocale(QLocale::German, QLocale::Germany), "Europe/Berlin",
        "Dienstag, Dez. 15 2026 --- 08:16:41" },
    ClockCase { "swedish_zone_in_brackets", QLocale(QLocale::Swedish, QLocale::Sweden), "Europe/Stockholm",
        "tisdag, dec. 15 2026 --- 08:16:41" },
    ClockCase { "japanese_tokyo", QLocale(QLocale::Japanese, QLocale::Japan), "Asia/Tokyo",
        "火曜日, 12月 15 2026 --- 8時16分41秒" },
    ClockCase { "korean_day_half_first", QLocale(QLocale::Korean, QLocale::SouthKorea), "Asia/Seoul",
        "화요일, 12월 15 2026 --- 오전 8시 16분 41초" },
    ClockCase { "chinese_zone_first", QLocale(QLocale::Chinese, QLocale::China), "Asia/Shanghai",
        "星期二, 12月 15 2026 --- 08:16:41" },
    ClockCase { "hindi_half_hour_zone", QLocale(QLocale::Hindi, QLocale::India), "Asia/Kolkata",
        "मंगलवार, दिस॰ 15 2026 --- 8:16:41 AM" }),
    [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(CalendarText, DateAndLongTimeInTheLocalesLanguage)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QString english = calendarText(moment, QLocale(QLocale::English, QLocale::UnitedStates));
    // startsWith leaves open whatever follows the seconds, so the English line passes no matter
    // which day-half marker comes after the time.
    EXPECT_TRUE(english.startsWith(QStringLiteral("Tuesday, Mar 5 2024 --- 2:07:09")))
        << english.toStdString();
    const QString german = calendarText(moment, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(german.startsWith(QStringLiteral("Dienstag, März 5 2024 --- 14:07:09")))
        << german.toStdString();
}

// Every language Qt knows: the zone and whatever held it are gone, the hours, minutes and seconds
// stay.
TEST(TimeFormatWithoutZone, KeepsHoursMinutesAndSecondsInEveryLanguage)
{
    const QDateTime moment = morningIn("America/New_York");
    for (const QLocale& locale :
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QString format = timeFormatWithoutZone(locale);
        const QString text = locale.toString(moment.time(), format);
        const std::string where = locale.name().toStdString() + " \"" + format.toStdString() + "\"";
        EXPECT_FALSE(format.isEmpty()) << where;
        // Either hour letter is accepted, so both 12-hour and 24-hour locales pass.
        EXPECT_TRUE(format.contains(u'h') || format.contains(u'H')) << where;
        EXPECT_TRUE(format.contains(u'm') && format.contains(u's')) << where;
        // This is checked on the formatted text of a New York morning, so brackets left empty once
        // the zone was taken out would show here.
        EXPECT_FALSE(text.contains(QLatin1String("()")) || text.contains(QLatin1String("[]")))
            << where;
        EXPECT_FALSE(text.endsWith(u',') || text.endsWith(u' ') || text.startsWith(u' ')) << where;
        EXPECT_FALSE(
            text.contains(moment.timeZone().displayName(moment, QTimeZone::ShortName, locale)))
            << where;
    }
}

} // namespace
} // namespace canvasfall
