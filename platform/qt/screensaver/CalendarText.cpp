#include "CalendarText.h"

#include "screensaver/CalendarLine.h"

#include <QRegularExpression>

namespace canvasfall {

QString timeFormatWithoutZone(const QLocale& locale)
{
    // Drops every "t" (the zone, in one to four letters) outside the format's quoted texts.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar character : format) {
        if (character == u'\'')
            quoted = !quoted;
        if (quoted || character == u'\'' || character != u't')
            kept.append(character);
    }
    // What held the zone goes with it: "(t)", "[t]", or the comma of "AP, t".
    static const QRegularExpression emptyBrackets(QStringLiteral(R"(\(\s*\)|\[\s*\])"));
    static const QRegularExpression looseEnds(QStringLiteral(R"(^[\s,]+|[\s,]+$)"));
    return kept.remove(emptyBrackets).remove(looseEnds);
}

QString calendarText(const QDateTime& moment, const QLocale& locale)
{
    const QDate date = moment.date();
    const CalendarLine line {
        locale.toString(date, QStringLiteral("dddd")).toStdString(),
        locale.toString(date, QStringLiteral("MMM")).toStdString(),
        locale.toString(date, QStringLiteral("d")).toStdString(),
        locale.toString(date, QStringLiteral("yyyy")).toStdString(),
        locale.toString(moment.time(), timeFormatWithoutZone(locale)).toStdString(),
    };
    return QString::fromStdString(line.text());
}

} // namespace canvasfall
