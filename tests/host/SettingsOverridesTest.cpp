/*
 * Checks that command-line overrides from parseCommandLine take precedence over a SettingsFile
 * kept in in-memory files, fall back first to the stored value and then to the caller's default,
 * and never write the store. A second test feeds every argument that the packaged option
 * description can produce through the parser.
 */
#include "MemoryFiles.h"
#include "startup/CommandLine.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace canvasfall;

namespace {

class SettingsOverridesTest : public ::testing::Test {
protected:
    canvasfall::testing::MemoryFiles m_files;
    // The store lives in m_files, so the test can compare its content before and after without
    // touching disk.
    SettingsFile m_store { m_files, "/home/someone/.config/Canvasfall/Canvasfall.ini" };
};

TEST_F(SettingsOverridesTest, OptionsAreReadInsteadOfTheStoreAndNeverWritten)
{
    ASSERT_TRUE(m_store.write(Key::Paint, "1"));
    ASSERT_TRUE(m_store.write(Key::Calendar, "1"));
    ASSERT_TRUE(m_store.write(Key::Delay, "5"));
    // A snapshot of the stored file; the last check compares against it to prove that reading
    // overrides writes nothing.
    const std::optional<std::string> before = m_files.content(m_store.path());

    // Mixes spellings: a single-dash option and a value with surrounding spaces, which must still
    // read as 30000.
    const CommandLine arguments = parseCommandLine(
        { "--root", "--technique", "3", "-no-clock", "--speed", " 30000 " }, std::nullopt);
    ASSERT_TRUE(arguments.error.empty()) << arguments.error;
    const SettingsOverrides& overrides = arguments.overrides;

    EXPECT_EQ(overrides.readInt16(m_store, "paint", "1"), 3);
    // The stored 1 is overridden: -no-clock is expected to give this key the value 0.
    EXPECT_EQ(overrides.read(m_store, Key::Calendar, "1"), "0");
    EXPECT_EQ(overrides.readInt16(m_store, Key::Speed, "1"), 30000);
    EXPECT_EQ(overrides.readInt16(m_store, Key::Delay, "1"), 5); // not given: the stored value
    EXPECT_EQ(overrides.read(m_store, Key::Filter, "7"), "7"); // neither: the reader's default

    EXPECT_EQ(m_files.content(m_store.path()), before);
}

// Every option that XScreenSaver's settings dialog can pass, as the option description shipped
// with the program lists them, at both ends of each range.
TEST(HostOptionDescription, EveryArgumentItPassesIsAccepted)
{
    QFile file(QStringLiteral(CANVASFALL_SOURCE_DIR "/packaging/canvasfall.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString description = QString::fromUtf8(file.readAll());

    static const QRegularExpression element(QStringLiteral(R"(<(\w+)\b([^>]*)>)"));
    static const QRegularExpression attribute(QStringLiteral(R"re((\w[\w-]*)="([^"]*)")re"));
    // Counted so the test fails if the regexes find no arg attributes, instead of passing with
    // nothing checked.
    int arguments = 0;
    for (const QRegularExpressionMatch& match : element.globalMatch(description)) {
        QMap<QString, QString> attributes;
        for (const QRegularExpressionMatch& pair : attribute.globalMatch(match.captured(2)))
            attributes.insert(pair.captured(1), pair.captured(2));
        for (const char* name : { "arg", "arg-set", "arg-unset" }) {
            if (!attributes.contains(name))
                continue;
            // One empty value makes an argument without % run once, left unchanged by the replace
            // below.
            QStringList values { QString() };
            if (attributes[name].contains(u'%'))
                values = { attributes.value("low"), attributes.value("high") };
            for (const QString& value : values) {
                const QString line = QString(attributes[name]).replace(u'%', value);
                std::vector<std::string> words { "--root" };
                for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
                    words.push_back(word.toStdString());
                const CommandLine result = parseCommandLine(words, std::nullopt);
                EXPECT_TRUE(result.error.empty()) << line.toStdString() << ": " << result.error;
                // Elements named command may pass arguments that set no setting, so only the
                // others must leave an override.
                if (match.captured(1) != "command") {
                    EXPECT_FALSE(result.overrides.isEmpty()) << line.toStdString();
                }
                ++arguments;
            }
        }
    }
    EXPECT_GT(arguments, 0) << "no arg=\"...\" attributes found";
}

} // namespace
