/*
 * Checks SettingsStore, which works directly on a settings file on disk given as a QString path,
 * against the same rules as the in-memory SettingsFile tests. Each test builds its own store on a
 * path in a fresh temporary folder, writes the starting bytes with QFile through writeFile, and
 * reads the result back with fileBytes or fileText. Beyond the shared cases, it covers a rewrite
 * by another program, a folder that cannot be created, an unreadable file, and two helper
 * processes writing at once.
 */
#include "store/SettingsStore.h"

#include "store/FirstRun.h"
#include "store/SettingsTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace canvasfall;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath("config/Canvasfall/Canvasfall.ini"); }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        // Returns <no file> when the file cannot be opened, so the comparison fails rather than
        // matching an empty expected text.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    QString fileText() const
    {
        QFile file(path());
        // Decoding as UTF-8 would turn bytes that are not UTF-8 into other characters, which is
        // why the rewrite cases compare fileBytes instead; a missing file gives an empty string.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void writeFile(const QByteArray& content)
    {
        // mkpath creates the config folders first, since QFile does not create missing folders.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        // ASSERT_TRUE inside a helper returns only from the helper; the calling test goes on and
        // fails on its own checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when QFile goes out of scope, so the bytes are on disk before a store
        // reads them.
        file.write(content);
    }

    // The keys of the Config section in file order.
    QStringList keysInFileOrder() const
    {
        QStringList keys;
        // Splitting at \n and taking the text before the first = gives the key; lines without =
        // are skipped.
        for (const QString& line : fileText().split('\n')) {
            if (line.contains('='))
                keys.append(line.section('=', 0, 0));
        }
        return keys;
    }

    // Each test gets a fresh folder, which is removed when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(SettingsStoreTest, MissingFileReadsDefaults)
{
    SettingsStore store(path());
    EXPECT_EQ(store.read("Paint", "1"), "1");
    EXPECT_FALSE(store.contains("Paint"));
    // A missing key gives the default, which readInt16 parses as a number.
    EXPECT_EQ(store.readInt16("Paint", "3"), 3);
}

TEST_F(SettingsStoreTest, KeysMatchWithoutRegardToCaseAndValuesStayVerbatim)
{
    SettingsStore store(path());
    ASSERT_TRUE(store.write("MIDI3", "0"));
    ASSERT_TRUE(store.write("HelpUrl", " https://a.example/?x=1,2 "));
    EXPECT_EQ(store.read("Midi3", "1"), "0");
    EXPECT_EQ(store.read("midi3", "1"), "0");
    EXPECT_EQ(store.read("helpurl", ""), " https://a.example/?x=1,2 ");

    // A writer using another case replaces the same line instead of adding a second one.
    ASSERT_TRUE(store.write("Midi3", "1"));
    EXPECT_EQ(store.read("MIDI3", "0"), "1");
    // Counting idi3 without regard to case catches every spelling of the key, so exactly one line
    // holds it after two writes in different cases.
    EXPECT_EQ(fileText().count("idi3", Qt::CaseInsensitive), 1);
}

TEST_F(SettingsStoreTest, FileIsAReadableConfigSectionThatKeepsWhatAPersonWrote)
{
    writeFile("; my notes\n[Other]\nPaint=4\n\n[Config]\nFilter=7\n");
    SettingsStore store(path());
    EXPECT_EQ(store.read("Paint", "1"), "1"); // another section's key is not ours
    ASSERT_TRUE(store.write("Paint", "2"));
    ASSERT_TRUE(store.write("Filter", "8"));

    // Filter changes on its own line, and Paint, new to [Config], goes at the end of that section.
    EXPECT_EQ(fileText(), "; my notes\n[Other]\nPaint=4\n\n[Config]\nFilter=8\nPaint=2\n");
}

TEST_F(SettingsStoreTest, AFileSavedWithAByteOrderMarkIsReadLikeAnyOther)
{
    writeFile("\xEF\xBB\xBF[Config]\r\nPaint=3\r\n");
    SettingsStore store(path());
    EXPECT_EQ(store.read("Paint", "1"), "3");
    ASSERT_TRUE(store.write("Filter", "5"));
    // The mark must not hide the existing header; otherwise the write would add a second [Config].
    EXPECT_EQ(fileText().count("[Config]"), 1);
    EXPECT_EQ(store.read("Paint", "1"), "3");
}

// A file another program or a person wrote, and the same file after Paint=3 was written: only
// Paint's line changes. Delay reads the same before and after.
struct RewriteCase {
    const char* name;
    QByteArray before;
    QByteArray after;
    const char* delay = "9";
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const RewriteCase& rewrite, std::ostream* out)
{
    *out << rewrite.name;
}

class SettingsRewriteTest : public SettingsStoreTest,
                            public ::testing::WithParamInterface<RewriteCase> { };

TEST_P(SettingsRewriteTest, KeepsEveryByteOfTheLinesItDoesNotChange)
{
    writeFile(GetParam().before);
    SettingsStore store(path());
    EXPECT_EQ(store.read("Delay", "<none>"), GetParam().delay);
    ASSERT_TRUE(store.write("Paint", "3"));
    // Bytes are compared rather than decoded text, so a changed line end or mark fails the case.
    EXPECT_EQ(fileBytes(path()), GetParam().after);
    EXPECT_EQ(store.read("Paint", ""), "3");
    EXPECT_EQ(store.read("Delay", "<none>"), GetParam().delay);
}

// In SectionAddedAtTheEnd the file has no [Config], so the store adds a blank line, the header and
// Paint=3, each ended with \r\n like the file's own lines. Test names come from the name fields.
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
        RewriteCase { "SectionAddedAtTheEnd", "[Other]\r\nDelay=1\r\n",
            "[Other]\r\nDelay=1\r\n\r\n[Config]\r\nPaint=3\r\n", "<none>" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, ReadsSeeTheFileAsItIsNow)
{
    // Another program rewrites the file in place, at once and to the same size: the store must
    // not keep answering from the file it parsed before.
    SettingsStore store(path());
    for (const char* paint : { "1", "2", "3", "4" }) {
        writeFile(QByteArray("[Config]\nPaint=") + paint + "\n");
        // Each pass rewrites the file at the same length with only the digit changed, and the read
        // must return the new digit.
        EXPECT_EQ(store.read("Paint", ""), paint);
    }
}

TEST_F(SettingsStoreTest, TextsThatAreNotSixteenBitIntegersReadAsMissing)
{
    struct Case {
        const char* stored;
        std::optional<qint16> expected;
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
    SettingsStore store(path());
    for (const Case& c : cases) {
        ASSERT_TRUE(store.write("Delay", c.stored));
        // Values out of the 16-bit range or not whole numbers read as the default 9, while a
        // leading + and spaces around the number are accepted.
        EXPECT_EQ(store.readInt16("Delay", "9"), c.expected) << "stored \"" << c.stored << '"';
    }
    // With a default that is not a number either, nothing is returned.
    EXPECT_EQ(store.readInt16("Delay", "not a number"), std::nullopt);
}

TEST_F(SettingsStoreTest, RefusesKeysAndValuesTheFileCannotHold)
{
    SettingsStore store(path());
    ASSERT_TRUE(store.write("Paint", "1"));
    // A line break in a value, an = in a key and an empty key are all refused.
    EXPECT_FALSE(store.write("Paint", "1\n[Evil]"));
    EXPECT_FALSE(store.write("Pa=int", "1"));
    EXPECT_FALSE(store.write("", "1"));
    // Several keys go in together or not at all.
    EXPECT_FALSE(
        store.write(QList<std::pair<QString, QString>> { { "Paint", "3" }, { "Pa=int", "1" } }));
    // The file holds only the first write, under a [Config] header the store added; the failed
    // pair with Pa=int changed nothing.
    EXPECT_EQ(fileText(), "[Config]\nPaint=1\n");
}

TEST_F(SettingsStoreTest, FailedWriteIsReportedWithItsReason)
{
    // The store's folder cannot be created where a plain file stands (this holds for root too).
    QFile blocker(m_dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The store's path runs through blocker, so its folder cannot be created.
    SettingsStore store(m_dir.filePath("blocker/Canvasfall.ini"));
    const WriteResult result = store.write("Paint", "1");
    EXPECT_FALSE(result.succeeded());
    EXPECT_FALSE(result.reason().isEmpty());
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeverReplaced)
{
    // Root can read the file despite its permission bits, so this case cannot be tested as root.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    writeFile("[Config]\nPaint=4\nFilter=7\n");
    // Leaving only write permission makes the read fail; a store that replaced the file anyway
    // would drop Filter=7.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::WriteOwner));
    SettingsStore store(path());
    const WriteResult result = store.write("Paint", "2");
    // Read permission returns before the checks so fileText can read the file back.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(fileText(), "[Config]\nPaint=4\nFilter=7\n");
}

TEST_F(SettingsStoreTest, FirstRunOnAnEmptyStoreWritesEveryValueInOrderWithSetRegLast)
{
    SettingsStore store(path());
    EXPECT_TRUE(applyFirstRunRule(store));

    const QStringList expectedOrder = { "MIDI1", "MIDI2", "MIDI3", "MIDI4", "MIDI5", "MIDI6",
        "MIDI7", "MIDI8", "MIDI9", "MIDI10", "BG", "Calendar", "Delay", "Filter", "MouseSen",
        "Music", "Paint", "Speed", "SetReg" };
    // SetReg comes last, after the MIDI keys and the others; since any SetReg but 2 makes the rule
    // run again, a first run cut short is redone.
    EXPECT_EQ(keysInFileOrder(), expectedOrder);
    EXPECT_EQ(store.read("Paint", ""), "1");
    EXPECT_EQ(store.read("Filter", ""), "100");
    EXPECT_EQ(store.read("Speed", ""), "24080");
    EXPECT_EQ(store.read("MouseSen", ""), "4");
    EXPECT_EQ(store.read("Delay", ""), "5");
    EXPECT_EQ(store.read("Calendar", ""), "0");
    EXPECT_EQ(store.read("SetReg", ""), "2");
    // SoundOff has no first-run value, so the first run does not write it.
    EXPECT_FALSE(store.contains("SoundOff"));
}

TEST_F(SettingsStoreTest, FirstRunRuleKeepsADoneStoreAndRewritesAnUnfinishedOne)
{
    SettingsStore store(path());
    ASSERT_TRUE(store.write("SetReg", "2"));
    ASSERT_TRUE(store.write("Paint", "3"));
    // A SetReg of 2 marks the store done: the rule returns false and leaves Paint at 3.
    EXPECT_FALSE(applyFirstRunRule(store));
    EXPECT_EQ(store.read("Paint", ""), "3");
    EXPECT_FALSE(store.contains("Delay")); // the reader's default applies; nothing is written

    // A SetReg of 1, of abc or of empty text leaves the store unfinished, so the rule resets Paint
    // to 1 and sets SetReg to 2 again, while SoundOff keeps 45.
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

TEST_F(SettingsStoreTest, RestoreWritesTheFirstRunValuesButNotSetRegOrSoundOff)
{
    SettingsStore store(path());
    ASSERT_TRUE(store.write("SetReg", "7"));
    ASSERT_TRUE(store.write("MouseSen", "19"));
    ASSERT_TRUE(store.write("SoundOff", "30"));
    // MouseSen gets its first-run value back, while SetReg and SoundOff keep theirs.
    ASSERT_TRUE(restoreFirstRunValues(store));
    EXPECT_EQ(store.read("MouseSen", ""), "4");
    EXPECT_EQ(store.read("SetReg", ""), "7");
    EXPECT_EQ(store.read("SoundOff", ""), "30");
}

TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceLoseNoKey)
{
    // The helper program named by CANVASFALL_STORE_WRITER runs twice at once on the same file,
    // once with prefix A and once with B, writing 200 keys each.
    const QString writer = QStringLiteral(CANVASFALL_STORE_WRITER);
    QProcess first, second;
    first.start(writer, { path(), "A", "200" });
    second.start(writer, { path(), "B", "200" });
    // Each helper is given up to 60000 ms and must exit with 0.
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    ASSERT_EQ(first.exitCode(), 0);
    ASSERT_EQ(second.exitCode(), 0);

    SettingsStore store(path());
    // Every key of both writers must be present with its index as value, so neither writer's
    // replacement undid the other's keys.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(store.read(QStringLiteral("A%1").arg(i), ""), QString::number(i));
        EXPECT_EQ(store.read(QStringLiteral("B%1").arg(i), ""), QString::number(i));
    }
}

TEST(SettingsTableTest, EveryKeyIsFoundWithoutRegardToCase)
{
    for (const SettingSpec& row : settingsTable()) {
        // Lowering the key must still find the very same row.
        EXPECT_EQ(findSetting(QString::fromLatin1(row.key).toLower()), &row) << row.key;
        ASSERT_NE(row.firstRunValue, nullptr);
        // The first-run value, read as an int, must lie within the row's minimum and maximum.
        const int firstRun = QString::fromLatin1(row.firstRunValue).toInt();
        EXPECT_GE(firstRun, row.minimum) << row.key;
        EXPECT_LE(firstRun, row.maximum) << row.key;
    }
    // soundoff is a known key with no first-run value, while an unknown key gives null.
    ASSERT_NE(findSetting("soundoff"), nullptr);
    EXPECT_EQ(findSetting("soundoff")->firstRunValue, nullptr);
    EXPECT_EQ(findSetting("Nonsense"), nullptr);
}

} // namespace
