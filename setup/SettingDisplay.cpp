#include "SettingDisplay.h"

#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <cmath>

namespace canvasfall {

namespace {

constexpr int SpeedMaximum = 30000;
constexpr double SpeedStepsPerPercent = 300.0;

} // namespace

const QString SoundOffNever = QStringLiteral("Never");

int displayedSetting(const SettingsStore& store, const QString& key)
{
    const SettingSpec* row = findSetting(key);
    Q_ASSERT(row);
    const int value = store.readInt16(key, QLatin1String(row->dialogDefault)).value_or(0);
    return qBound(row->minimum, value, row->maximum);
}

QString speedCaption(int speed)
{
    // Below 300 the integer part would be 0; the display says 1 % instead.
    if (speed < SpeedStepsPerPercent)
        return QStringLiteral("Speed 1%");
    const int percent
        = static_cast<int>(std::floor(100.0 - (SpeedMaximum - speed) / SpeedStepsPerPercent));
    return QStringLiteral("Speed %1%").arg(percent);
}

QStringList soundOffEntries()
{
    return { SoundOffNever, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
        QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60"),
        QStringLiteral("90"), QStringLiteral("120"), QStringLiteral("180"), QStringLiteral("240"),
        QStringLiteral("300"), QStringLiteral("360"), QStringLiteral("420"),
        QStringLiteral("480") };
}

QString soundOffDisplayText(const SettingsStore& store)
{
    const SettingSpec* row = findSetting(QLatin1String(Key::SoundOff));
    const QString stored
        = store.read(QLatin1String(Key::SoundOff), QLatin1String(row->screensaverDefault));
    const std::optional<qint16> minutes = toInt16(stored);
    if (!minutes || *minutes <= 0)
        return SoundOffNever;
    return QString::number(*minutes);
}

QStringList soundOffChoices(const QString& shown)
{
    QStringList choices = soundOffEntries();
    if (choices.contains(shown))
        return choices;
    const int minutes = shown.toInt();
    qsizetype place = 1; // after "Never"
    while (place < choices.size() && choices[place].toInt() < minutes)
        ++place;
    choices.insert(place, shown);
    return choices;
}

QString soundOffStoredText(const QString& pickedEntry)
{
    return pickedEntry == SoundOffNever ? QStringLiteral("0") : pickedEntry;
}

} // namespace canvasfall
