/*
 * Checks how loadRunSettings turns a SettingsFile over in-memory files into the values one run
 * uses. A store without the SetReg marker "2" is treated as a first run: every settingsTable row
 * with a first-run value is written, and those values are used even when the writes fail. A marked
 * store is read key by key instead, with a missing or unreadable key falling back to the run's
 * read default and a readable one held to the dialog's range. usedValue maps each key to its
 * RunSettings field so one table of cases can cover every key.
 */
#include "screensaver/RunSettings.h"

#include "MemoryFiles.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <gtest/gtest.h>

namespace canvasfall {
namespace {

const std::filesystem::path SettingsPath = "/home/someone/.config/Canvasfall/Canvasfall.ini";

class RunSettingsTest : public ::testing::Test {
protected:
    testing::MemoryFiles files;
    // The fixture is made anew for each TEST_F, so each test starts from an empty store.
    SettingsFile store { files, SettingsPath };
};

TEST_F(RunSettingsTest, AnEmptyStoreGetsTheFirstRunValuesAndRunsWithThem)
{
    const RunSettings settings = loadRunSettings(store);

    // Rows with no first-run value are skipped; SoundOff is one, so it stays absent while
    // settings.soundOff still reads "1".
    for (const SettingSpec& row : settingsTable()) {
        if (!row.firstRunValue)
            continue;
        EXPECT_EQ(store.read(row.key, ""), row.firstRunValue) << row.key;
    }
    EXPECT_FALSE(store.contains(Key::SoundOff));
    EXPECT_EQ(settings.technique, 1);
    EXPECT_EQ(settings.filterLevel, 100);
    EXPECT_EQ(settings.speed, 24080);
    // delayCount is derived, not stored: 11840 for the first-run delay of 5 seconds, against 0
    // when the delay reads as 1.
    EXPECT_EQ(settings.delayCount(), 11840);
    EXPECT_EQ(settings.background, 1);
    EXPECT_EQ(settings.delaySeconds, 5);
    EXPECT_EQ(settings.mouseSensitivity, 4);
    EXPECT_EQ(settings.songEnabled, (std::array<int, 10> { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }));
    EXPECT_FALSE(settings.calendarShown());
    EXPECT_EQ(settings.soundOff, "1");
    EXPECT_TRUE(settings.musicOn);
    EXPECT_EQ(settings.firstRunFailure, "");
}

TEST_F(RunSettingsTest, AMissingKeyAfterTheFirstRunReadsTheScreensaverDefault)
{
    // The marker "2" stops the first-run overwrite, so Delay is left missing and reads 1, not the
    // first-run 5.
    store.write(Key::SetReg, "2");
    store.write(Key::Speed, "30000");
    // Written in lower case, yet it still turns off the third song, songEnabled[2].
    store.write("midi3", "0");
    store.write(Key::Music, "0");
    // "lots" cannot be read as a number, so Paint keeps its read default of 1.
    store.write(Key::Paint, "lots");

    const RunSettings settings = loadRunSettings(store);

    EXPECT_FALSE(store.contains(Key::Delay));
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
int usedValue(const RunSettings& settings, std::string_view key)
{
    // Keys are compared exactly, so a case must spell a key as this table does, as "MIDI3" is.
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
        { Key::Shuffle, settings.shuffle },
        { Key::AllScreens, settings.allScreens },
        { Key::MinPictureSize, settings.minimumPictureSize },
    };
    for (const auto& entry : values) {
        if (key == entry.key)
            return entry.value;
    }
    // An unknown key fails the test and returns 0, so a missing row cannot pass by accident.
    ADD_FAILURE() << "no run value for " << key;
    return 0;
}

// For example Delay "301" runs as 300 and MouseSen "0" as 2, while Speed "40000" cannot be read at
// all and falls back to 1.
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
        // Options newer than the first-run values: a store from before them runs as it did, in
        // list order, and paints every monitor.
        { Key::Shuffle, nullptr, 0 },
        { Key::Shuffle, "3", 1 },
        { Key::AllScreens, nullptr, 1 },
        { Key::AllScreens, "0", 0 },
        { Key::AllScreens, "-4", 0 },
        // Icons and thumbnails are left out unless the person says otherwise.
        { Key::MinPictureSize, nullptr, 200 },
        { Key::MinPictureSize, "0", 0 },
        { Key::MinPictureSize, "-1", 0 },
        { Key::MinPictureSize, "9000", 2000 },
    };
    for (const auto& c : cases) {
        // A fresh store per case keeps one case's write from reaching the next.
        testing::MemoryFiles caseFiles;
        SettingsFile caseStore(caseFiles, SettingsPath);
        // Marks each store as past its first run, so the stored value is read rather than
        // overwritten.
        caseStore.write(Key::SetReg, "2");
        if (c.stored)
            caseStore.write(c.key, c.stored);
        const RunSettings settings = loadRunSettings(caseStore);
        EXPECT_EQ(usedValue(settings, c.key), c.used)
            << c.key << "=" << (c.stored ? c.stored : "(missing)");
    }
}

TEST_F(RunSettingsTest, AStoreWithoutTheMarkerIsOverwritten)
{
    // Any marker but "2", here "1", counts as a first run: Delay 42 gives way to 5, while
    // SoundOff, which has no first-run value, keeps its "30".
    store.write(Key::SetReg, "1");
    store.write(Key::Delay, "42");
    store.write(Key::SoundOff, "30");

    const RunSettings settings = loadRunSettings(store);

    EXPECT_EQ(settings.delaySeconds, 5);
    EXPECT_EQ(settings.soundOff, "30");
    EXPECT_EQ(store.read(Key::SetReg, ""), "2");
}

TEST_F(RunSettingsTest, AStoreThatCannotBeWrittenStillRunsWithTheFirstRunValues)
{
    // Every write fails with this text, so the marker never lands; the failure is carried in
    // firstRunFailure and the values are still the first-run ones.
    files.writeFailure = "Read-only file system";

    const RunSettings settings = loadRunSettings(store);

    EXPECT_FALSE(store.contains(Key::SetReg));
    EXPECT_NE(settings.firstRunFailure.find("Read-only file system"), std::string::npos);
    EXPECT_EQ(settings.speed, 24080);
    EXPECT_EQ(settings.mouseSensitivity, 4);
    EXPECT_EQ(settings.delaySeconds, 5);
    EXPECT_EQ(settings.filterLevel, 100);
    EXPECT_FALSE(settings.calendarShown());
    EXPECT_EQ(settings.songEnabled, (std::array<int, 10> { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }));
}

} // namespace
} // namespace canvasfall
