/*
 * Checks SettingsFile's rules on files held in memory by MemoryFiles, so each test can set the
 * bytes, age and readability of the settings file and count how often it is read. The fixture
 * builds one SettingsFile on a fixed path over that MemoryFiles. Each test seeds a text with put,
 * calls read, write, readInt16 or the first-run rules, and compares fileText or the keys in file
 * order. The rewrite cases show that a write changes one line and keeps every other byte, and the
 * last tests cover the first-run rules and the settings table behind them.
 */
#include "store/SettingsFile.h"

#include "MemoryFiles.h"
#include "store/FirstRun.h"
#include "store/SettingsTable.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

using namespace canvasfall;
using canvasfall::testing::MemoryFiles;

namespace {

const std::filesystem::path SettingsPath = "/home/someone/.config/Canvasfall/Canvasfall.ini";

class SettingsFileTest : public ::testing::Test {
protected:
    // A missing file yields <no file>, which equals no expected text, so such a check fails
    // instead of comparing empty strings.
    std::string fileText() const { return files.content(SettingsPath).value_or("<no file>"); }

    // The keys of the Config section in file order.
    std::vector<std::string> keysInFileOrder() const
    {
        std::vector<std::string> keys;
        std::istringstream lines(fileText());
        // Lines are split at \n and each key runs up to the first =, so a line ending in \r\n
        // keeps its \r in the value part while the key stays clean; lines without = are skipped.
        for (std::string line; std::getline(lines, line);) {
            if (const std::size_t equals = line.find('='); equals != std::string::npos)
                keys.push_back(line.substr(0, equals));
        }
        return keys;
    }

    // files is declared before store, so it already exists when store is constructed from it and
    // is destroyed after store.
    MemoryFiles files;
    SettingsFile store { files, SettingsPath };
};

TEST_F(SettingsFileTest, MissingFileReadsDefaults)
{
    EXPECT_EQ(store.read("Paint", "1"), "1");
    EXPECT_FALSE(store.contains("Paint"));
    // readInt16 parses the default too, so a missing key with default 3 gives the number 3.
    EXPECT_EQ(store.readInt16("Paint", "3"), 3);
}

TEST_F(SettingsFileTest, KeysMatchWithoutRegardToCaseAndValuesStayVerbatim)
{
    ASSERT_TRUE(store.write("MIDI3", "0"));
    ASSERT_TRUE(store.write("HelpUrl", " https://a.example/?x=1,2 "));
    EXPECT_EQ(store.read("Midi3", "1"), "0");
    EXPECT_EQ(store.read("midi3", "1"), "0");
    // Spaces around the value, and the commas and = inside it, come back exactly as written.
    EXPECT_EQ(store.read("helpurl", ""), " https://a.example/?x=1,2 ");

    // A writer using another case replaces the same line instead of adding a second one.
    ASSERT_TRUE(store.write("Midi3", "1"));
    EXPECT_EQ(store.read("MIDI3", "0"), "1");
    // The replaced line takes the newest writer's spelling, so Midi3 appears once and no MIDI3
    // line is left beside HelpUrl.
    const std::vector<std::string> keys = keysInFileOrder();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "Midi3"), 1);
    EXPECT_EQ(keys.size(), 2U);
}

TEST_F(SettingsFileTest, FileIsAReadableConfigSectionThatKeepsWhatAPersonWrote)
{
    files.put(SettingsPath, "; my notes\n[Other]\nPaint=4\n\n[Config]\nFilter=7\n");
    EXPECT_EQ(store.read("Paint", "1"), "1"); // another section's key is not ours
    ASSERT_TRUE(store.write("Paint", "2"));
    ASSERT_TRUE(store.write("Filter", "8"));

    // The comment, the other section and its blank line all stay; Filter changes in place, and the
    // new Paint goes at the end of [Config].
    EXPECT_EQ(fileText(), "; my notes\n[Other]\nPaint=4\n\n[Config]\nFilter=8\nPaint=2\n");
}

TEST_F(SettingsFileTest, AFileSavedWithAByteOrderMarkIsReadLikeAnyOther)
{
    files.put(SettingsPath, "\xEF\xBB\xBF[Config]\r\nPaint=3\r\n");
    EXPECT_EQ(store.read("Paint", "1"), "3");
    ASSERT_TRUE(store.write("Filter", "5"));
    // The mark must not hide the existing header; otherwise the write would add a second [Config],
    // and find and rfind would differ.
    EXPECT_EQ(fileText().find("[Config]"), fileText().rfind("[Config]"));
    EXPECT_EQ(store.read("Paint", "1"), "3");
}

// A file another program or a person wrote, and the same file after Paint=3 was written: only
// Paint's line changes. Delay reads the same before and after.
struct RewriteCase {
    const char* name;
    std::string before;
    std::string after;
    const char* delay = "9";
};

// gtest prints a parameter through PrintTo, so failures show the case name instead of its bytes.
void PrintTo(const RewriteCase& rewrite, std::ostream* out)
{
    *out << rewrite.name;
}

class SettingsRewriteTest : public SettingsFileTest,
                            public ::testing::WithParamInterface<RewriteCase> { };

TEST_P(SettingsRewriteTest, KeepsEveryByteOfTheLinesItDoesNotChange)
{
    files.put(SettingsPath, GetParam().before);
    EXPECT_EQ(store.read("Delay", "<none>"), GetParam().delay);
    ASSERT_TRUE(store.write("Paint", "3"));
    // Comparing the whole text checks every byte, line ends and marks included.
    EXPECT_EQ(fileText(), GetParam().after);
    EXPECT_EQ(store.read("Paint", ""), "3");
    EXPECT_EQ(store.read("Delay", "<none>"), GetParam().delay);
}

// In NewKeyAfterALastLineWithoutEnd, [Config]\nDelay=9 becomes [Config]\nDelay=9\nPaint=3: a \n
// ends the old last line, and the new line is left unended like the old one. In
// SpacedKeyInAnotherCase the matched line is rewritten whole as Paint=3. Test names come from the
// name fields.
INSTANTIATE_TEST_SUITE_P(Files, SettingsRewriteTest,
    ::testing::Values(
        RewriteCase { "BytesThatAreNotUtf8", "[Config]\nName=caf\xE9 \xFF\xFE\nDelay=9\nPaint=1\n",
            "[Config]\nName=caf\xE9 \xFF\xFE\nDelay=9\nPaint=3\n" },
        RewriteCase { "CrCrLf", "[Config]\r\nHelp=x\r\r\nDelay=9\r\r\nPaint=1\r\n",
            "[Config]\r\nHelp=x\r\r\nDelay=9\r\r\nPaint=3\r\n" },
        RewriteCase { "TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF[Config]\nDelay=9\nPaint=1\n",
            "\xEF\xBB\xBF\xEF\xBB\xBF[Config]\nDelay=9\nPaint=3\n" },
        RewriteCase {
            "CarriageReturnsOnly", "[Config]\rDelay=9\rPaint=1\r", "[Config]\rDelay=9\rPaint=3\r" },
        RewriteCase { "MixedLineEnds", "[Config]\r\nDelay=9\nA=1\rPaint=1\r\nB=2",
            "[Config]\r\nDelay=9\nA=1\rPaint=3\r\nB=2" },
        RewriteCase { "NewKeyEndsLikeTheFile", "[Config]\r\nDelay=9\r\n\r\n; end\r\n",
            "[Config]\r\nDelay=9\r\n\r\n; end\r\nPaint=3\r\n" },
        RewriteCase {
            "NewKeyAfterALastLineWithoutEnd", "[Config]\nDelay=9", "[Config]\nDelay=9\nPaint=3" },
        RewriteCase { "SpacedKeyInAnotherCase", "[Config]\n  paint = 1 \nDelay=9\n",
            "[Config]\nPaint=3\nDelay=9\n" },
        RewriteCase { "BlanksBeyondAscii",
            "\xC2\xA0[ Config\xE3\x80\x80]\n\xE2\x80\x83Paint\xC2\xA0=1\nDelay=9\n\xC2\xA0\n",
            "\xC2\xA0[ Config\xE3\x80\x80]\nPaint=3\nDelay=9\n\xC2\xA0\n" },
        // Files joined into one keep the byte-order marks their lines began with.
        RewriteCase { "ByteOrderMarksInside",
            "[Other]\r\nA=1\r\n\xEF\xBB\xBF[Config]\r\nDelay=\xEF\xBB\xBF"
            "9\r\n\xEF\xBB\xBFPaint=1\r\n",
            "[Other]\r\nA=1\r\n\xEF\xBB\xBF[Config]\r\nDelay=\xEF\xBB\xBF"
            "9\r\nPaint=3\r\n" },
        RewriteCase { "SectionAddedAtTheEnd", "[Other]\r\nDelay=1\r\n",
            "[Other]\r\nDelay=1\r\n\r\n[Config]\r\nPaint=3\r\n", "<none>" }),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the one-hour put in the next test, this file is put with no duration, and
// putKeepingVersion changes its bytes while keeping its version; every read must still return the
// new digit.
TEST_F(SettingsFileTest, AChangeThatKeepsTheFilesStampIsSeenWhileTheFileIsFresh)
{
    // A file system with a coarse clock can stamp two quick changes of the same size alike: the
    // store must not keep answering from the file it parsed before.
    files.put(SettingsPath, "[Config]\nPaint=1\n");
    for (const char* paint : { "1", "2", "3", "4" }) {
        files.putKeepingVersion(SettingsPath, std::string("[Config]\nPaint=") + paint + "\n");
        EXPECT_EQ(store.read("Paint", ""), paint);
    }
}

TEST_F(SettingsFileTest, ASettledFileIsReadOnceForEveryKey)
{
    // A file put one hour back counts as settled: after the first read, reading every key of the
    // table adds nothing to files.reads.
    files.put(SettingsPath, "[Config]\nPaint=2\nFilter=7\n", std::chrono::hours(1));
    EXPECT_EQ(store.read("Paint", ""), "2");
    const int reads = files.reads;
    for (const SettingSpec& row : settingsTable())
        store.read(row.key, "");
    EXPECT_EQ(files.reads, reads);

    // A new version of the file is read again.
    files.put(SettingsPath, "[Config]\nPaint=3\n");
    // A put gives the file a new version, which makes the store read it again.
    EXPECT_EQ(store.read("Paint", ""), "3");
}

TEST_F(SettingsFileTest, TextsThatAreNotSixteenBitIntegersReadAsMissing)
{
    struct Case {
        const char* stored;
        std::optional<std::int16_t> expected;
    };
    const Case cases[] = {
        { "42", 42 },
        { " -7 ", -7 },
        { "+5", 5 },
        { "32767", 32767 },
        { "-32768", -32768 },
        { "abc", 9 },
        { "99999", 9 },
        { "-32769", 9 },
        { "", 9 },
        { "1.5", 9 },
        { "12abc", 9 },
        { "-", 9 },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store.write("Delay", c.stored));
        // Text that is not a whole number in range falls back to the default 9. Spaces around it
        // and a + sign are accepted, but 99999 and -32769 overflow 16 bits, and 1.5, 12abc and -
        // are not whole numbers.
        EXPECT_EQ(store.readInt16("Delay", "9"), c.expected) << "stored \"" << c.stored << '"';
    }
    // When the default is itself not a number, the result is empty.
    EXPECT_EQ(store.readInt16("Delay", "not a number"), std::nullopt);
}

TEST_F(SettingsFileTest, RefusesKeysAndValuesTheFileCannotHold)
{
    ASSERT_TRUE(store.write("Paint", "1"));
    // A line break in a value or an = in a key would change the file's structure; a key that is
    // empty or holds only \xC2\xA0 is refused too.
    EXPECT_FALSE(store.write("Paint", "1\n[Evil]"));
    EXPECT_FALSE(store.write("Pa=int", "1"));
    EXPECT_FALSE(store.write("", "1"));
    EXPECT_FALSE(store.write("\xC2\xA0", "1"));
    // Several keys go in together or not at all.
    EXPECT_FALSE(store.write({ { "Paint", "3" }, { "Pa=int", "1" } }));
    // Only the first write reached the file, which also shows that a new file starts with a
    // [Config] header and \n line ends.
    EXPECT_EQ(fileText(), "[Config]\nPaint=1\n");
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNeverReplaced)
{
    files.put(SettingsPath, "[Config]\nPaint=4\nFilter=7\n");
    // The path is marked unreadable, so the write must fail with a reason carrying Permission
    // denied and leave the file as it was.
    files.unreadable.insert(SettingsPath);
    const WriteResult result = store.write("Paint", "2");
    EXPECT_FALSE(result.succeeded());
    EXPECT_NE(result.reason().find("Permission denied"), std::string::npos) << result.reason();
    EXPECT_EQ(fileText(), "[Config]\nPaint=4\nFilter=7\n");
}

TEST_F(SettingsFileTest, FirstRunOnAnEmptyStoreWritesEveryValueInOrderWithSetRegLast)
{
    // applyFirstRunRule returns true when it wrote the first-run values.
    EXPECT_TRUE(applyFirstRunRule(store));

    const std::vector<std::string> expectedOrder = { "MIDI1", "MIDI2", "MIDI3", "MIDI4", "MIDI5",
        "MIDI6", "MIDI7", "MIDI8", "MIDI9", "MIDI10", "BG", "Calendar", "Delay", "Filter",
        "MouseSen", "Music", "Paint", "Speed", "SetReg" };
    // The ten MIDI keys come first, then the others, with SetReg last. The next test shows that
    // any SetReg other than 2 makes the rule run again, so a run cut short before SetReg is
    // redone.
    EXPECT_EQ(keysInFileOrder(), expectedOrder);
    EXPECT_EQ(store.read("Paint", ""), "1");
    EXPECT_EQ(store.read("Filter", ""), "100");
    EXPECT_EQ(store.read("Speed", ""), "24080");
    EXPECT_EQ(store.read("MouseSen", ""), "4");
    EXPECT_EQ(store.read("Delay", ""), "5");
    EXPECT_EQ(store.read("Calendar", ""), "0");
    EXPECT_EQ(store.read("SetReg", ""), "2");
    // SoundOff, Shuffle and AllScreens have no first-run value, so a first run leaves them out.
    for (const char* later : { "SoundOff", "Shuffle", "AllScreens" })
        EXPECT_FALSE(store.contains(later)) << later;
}

TEST_F(SettingsFileTest, FirstRunRuleKeepsADoneStoreAndRewritesAnUnfinishedOne)
{
    ASSERT_TRUE(store.write("SetReg", "2"));
    ASSERT_TRUE(store.write("Paint", "3"));
    // With SetReg at 2 the rule returns false and writes nothing, so Paint keeps 3 and Delay stays
    // absent.
    EXPECT_FALSE(applyFirstRunRule(store));
    EXPECT_EQ(store.read("Paint", ""), "3");
    EXPECT_FALSE(store.contains("Delay")); // the reader's default applies; nothing is written

    // SetReg set to 1, to text that is not a number, or to empty text all count as unfinished. The
    // rule runs again, resets Paint to 1 and sets SetReg to 2, but leaves SoundOff, which has no
    // first-run value.
    for (const char* unfinished : { "1", "abc", "" }) {
        ASSERT_TRUE(store.write("SetReg", unfinished));
        ASSERT_TRUE(store.write("Paint", "3"));
        ASSERT_TRUE(store.write("SoundOff", "45"));
        EXPECT_TRUE(applyFirstRunRule(store)) << unfinished;
        EXPECT_EQ(store.read("Paint", ""), "1");
        EXPECT_EQ(store.read("SoundOff", ""), "45");
        EXPECT_EQ(store.read("SetReg", ""), "2");
    }
}

TEST_F(SettingsFileTest, RestoreWritesTheFirstRunValuesButNotSetRegOrSoundOff)
{
    ASSERT_TRUE(store.write("SetReg", "7"));
    ASSERT_TRUE(store.write("MouseSen", "19"));
    ASSERT_TRUE(store.write("SoundOff", "30"));
    ASSERT_TRUE(store.write("Shuffle", "1"));
    ASSERT_TRUE(store.write("AllScreens", "0"));
    // Restore writes only the keys with a first-run value, SetReg excepted, so MouseSen drops to 4
    // while the others keep what was written.
    ASSERT_TRUE(restoreFirstRunValues(store));
    EXPECT_EQ(store.read("MouseSen", ""), "4");
    EXPECT_EQ(store.read("SetReg", ""), "7");
    EXPECT_EQ(store.read("SoundOff", ""), "30");
    EXPECT_EQ(store.read("Shuffle", ""), "1");
    EXPECT_EQ(store.read("AllScreens", ""), "0");
}

TEST(SettingsTableTest, EveryKeyIsFoundWithoutRegardToCase)
{
    for (const SettingSpec& row : settingsTable()) {
        std::string lower = row.key;
        // Only ASCII capitals are lowered, and findSetting must still return the address of the
        // table's own row.
        std::transform(lower.begin(), lower.end(), lower.begin(),
            [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        EXPECT_EQ(findSetting(lower), &row) << row.key;
        // Every row settingsTable yields carries a first-run value, and that value read as an int
        // lies within the row's minimum and maximum.
        ASSERT_NE(row.firstRunValue, nullptr);
        const int firstRun = std::stoi(row.firstRunValue);
        EXPECT_GE(firstRun, row.minimum) << row.key;
        EXPECT_LE(firstRun, row.maximum) << row.key;
    }
    // These keys are known to findSetting but carry no first-run value.
    for (const char* later :
        { "soundoff", "idleminutes", "shuffle", "allscreens", "minpicturesize" }) {
        ASSERT_NE(findSetting(later), nullptr) << later;
        EXPECT_EQ(findSetting(later)->firstRunValue, nullptr) << later;
    }
    EXPECT_EQ(findSetting("Nonsense"), nullptr);
    // songKey builds a song's key from its number: 10 gives MIDI10.
    EXPECT_EQ(songKey(10), "MIDI10");
}

} // namespace
