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
    store.write(QLatin1String(Key::Calendar), QStringLiteral("2"));
    store.write(QLatin1String(Key::Paint), QStringLiteral("lots"));

    const RunSettings settings = loadRunSettings(store);

    EXPECT_FALSE(store.contains(QLatin1String(Key::Delay)));
    EXPECT_EQ(settings.delaySeconds, 1);
    EXPECT_EQ(settings.delayCount(), 0);
    EXPECT_EQ(settings.songEnabled[2], 0);
    EXPECT_EQ(settings.songEnabled[3], 1);
    EXPECT_FALSE(settings.musicOn);
    EXPECT_FALSE(settings.calendarShown());
    EXPECT_EQ(settings.technique, 1);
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
