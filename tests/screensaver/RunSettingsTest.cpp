#include "screensaver/RunSettings.h"

#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

class RunSettingsTest : public testing::Test {
protected:
    QTemporaryDir folder;
    SettingsStore store { folder.filePath(QStringLiteral("Canvasfall.ini")) };
};

TEST_F(RunSettingsTest, AnEmptyStoreGetsTheFirstRunValuesAndRunsWithThem)
{
    const RunSettings settings = loadRunSettings(store);

    for (const SettingSpec& row : settingsTable()) {
        if (!row.firstRunValue)
            continue;
        EXPECT_EQ(store.read(QLatin1String(row.key), QString()), QLatin1String(row.firstRunValue))
            << row.key;
    }
    EXPECT_FALSE(store.contains(QLatin1String(Key::SoundOff)));
    EXPECT_EQ(settings.technique, 1);
    EXPECT_EQ(settings.filterLevel, 100);
    EXPECT_EQ(settings.speed, 24080);
    EXPECT_EQ(settings.delayCount(), 11840);
    EXPECT_EQ(settings.background, 1);
    EXPECT_EQ(settings.delaySeconds, 5);
    EXPECT_EQ(settings.mouseSensitivity, 4);
    EXPECT_EQ(settings.songEnabled, (std::array<int, 10> { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }));
    EXPECT_FALSE(settings.calendarShown());
    EXPECT_EQ(settings.soundOff, QStringLiteral("1"));
    EXPECT_TRUE(settings.musicOn);
}

TEST_F(RunSettingsTest, AMissingKeyAfterTheFirstRunReadsTheScreensaverDefault)
{
    store.write(QLatin1String(Key::SetReg), QStringLiteral("2"));
    store.write(QLatin1String(Key::Speed), QStringLiteral("30000"));
    store.write(QStringLiteral("midi3"), QStringLiteral("0"));
    store.write(QLatin1String(Key::Music), QStringLiteral("0"));
    store.write(QLatin1String(Key::Paint), QStringLiteral("lots"));

    const RunSettings settings = loadRunSettings(store);

    EXPECT_FALSE(store.contains(QLatin1String(Key::Delay)));
    EXPECT_EQ(settings.delaySeconds, 1);
    EXPECT_EQ(settings.delayCount(), 0);
    EXPECT_EQ(settings.songEnabled[2], 0);
    EXPECT_EQ(settings.songEnabled[3], 1);
    EXPECT_FALSE(settings.musicOn);
    // Calendar is missing too, and the screensaver reads it as 1.
    EXPECT_TRUE(settings.calendarShown());
    EXPECT_EQ(settings.technique, 1);
}

// The value one run uses for a key, in the form the dialog stores it.
int usedValue(const RunSettings& settings, const QString& key)
{
    const struct {
        const char* key;
        int value;
    } values[] = {
        { Key::Paint, settings.technique },
        { Key::Filter, settings.filterLevel },
        { Key::Speed, settings.speed },
        { Key::BG, settings.background },
        { Key::Delay, settings.delaySeconds },
        { Key::MouseSen, settings.mouseSensitivity },
        { Key::Calendar, settings.calendar },
        { Key::Music, settings.musicOn ? 1 : 0 },
        { "MIDI3", settings.songEnabled[2] },
    };
    for (const auto& entry : values) {
        if (key == QLatin1String(entry.key))
            return entry.value;
    }
    ADD_FAILURE() << "no run value for " << key.toStdString();
    return 0;
}

TEST_F(RunSettingsTest, StoredValuesOutsideTheDialogsRangesRunAsTheDialogShowsThem)
{
    const struct {
        const char* key;
        const char* stored; // nullptr: the key is missing
        int used;
    } cases[] = {
        { Key::Paint, "7", 4 },
        { Key::Paint, "-1", 0 },
        { Key::Paint, "4", 4 },
        { Key::Paint, "lots", 1 },
        { Key::Delay, "0", 1 },
        { Key::Delay, "-5", 1 },
        { Key::Delay, "301", 300 },
        { Key::Delay, nullptr, 1 },
        { Key::MouseSen, "0", 2 },
        { Key::MouseSen, "1", 2 },
        { Key::MouseSen, "21", 20 },
        // A missing or unreadable value keeps the run's read default, outside the range or not.
        { Key::MouseSen, nullptr, 1 },
        { Key::MouseSen, "many", 1 },
        { Key::Filter, "9999", 500 },
        { Key::Filter, "-1", 0 },
        { Key::Filter, "0", 0 },
        { Key::Speed, "0", 1 },
        { Key::Speed, "32767", 30000 },
        { Key::Speed, "40000", 1 }, // beyond 16 bits: not a number the run can read
        { Key::BG, "7", 2 },
        { Key::Calendar, "2", 1 },
        { Key::Music, "-1", 0 },
        { "MIDI3", "5", 1 },
        { "MIDI3", "-2", 0 },
    };
    int number = 0;
    for (const auto& c : cases) {
        SettingsStore caseStore(folder.filePath(QStringLiteral("case%1.ini").arg(++number)));
        caseStore.write(QLatin1String(Key::SetReg), QStringLiteral("2"));
        if (c.stored)
            caseStore.write(QLatin1String(c.key), QLatin1String(c.stored));
        const RunSettings settings = loadRunSettings(caseStore);
        EXPECT_EQ(usedValue(settings, QLatin1String(c.key)), c.used)
            << c.key << "=" << (c.stored ? c.stored : "(missing)");
    }
}

TEST_F(RunSettingsTest, AStoreWithoutTheMarkerIsOverwritten)
{
    store.write(QLatin1String(Key::SetReg), QStringLiteral("1"));
    store.write(QLatin1String(Key::Delay), QStringLiteral("42"));
    store.write(QLatin1String(Key::SoundOff), QStringLiteral("30"));

    const RunSettings settings = loadRunSettings(store);

    EXPECT_EQ(settings.delaySeconds, 5);
    EXPECT_EQ(settings.soundOff, QStringLiteral("30"));
    EXPECT_EQ(store.read(QLatin1String(Key::SetReg), QString()), QStringLiteral("2"));
}

TEST_F(RunSettingsTest, AStoreThatCannotBeWrittenStillRunsWithTheFirstRunValues)
{
    // The store's folder cannot exist where a plain file stands, whoever runs the test.
    QFile blocker(folder.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore unwritable(folder.filePath(QStringLiteral("blocker/Canvasfall.ini")));

    const RunSettings settings = loadRunSettings(unwritable);

    EXPECT_FALSE(unwritable.contains(QLatin1String(Key::SetReg)));
    EXPECT_EQ(settings.speed, 24080);
    EXPECT_EQ(settings.mouseSensitivity, 4);
    EXPECT_EQ(settings.delaySeconds, 5);
    EXPECT_EQ(settings.filterLevel, 100);
    EXPECT_FALSE(settings.calendarShown());
    EXPECT_EQ(settings.songEnabled, (std::array<int, 10> { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }));
}

} // namespace
} // namespace canvasfall
