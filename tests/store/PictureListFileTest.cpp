#include "store/PictureListFile.h"

#include "store/DataFolder.h"
#include "store/OpenablePath.h"
#include "store/PathBytes.h"
#include "store/PictureListParser.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace canvasfall;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeRaw(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

struct ParseCase {
    const char* name;
    QByteArray content;
    QStringList entries;
};

class PictureListParseTest : public ::testing::TestWithParam<ParseCase> { };

TEST_P(PictureListParseTest, ReadsFieldsByTheFieldRules)
{
    EXPECT_EQ(PictureListFile::parse(GetParam().content), GetParam().entries);
}

TEST_P(PictureListParseTest, ReadsTheSameWhereverTheBytesAreCutIntoPieces)
{
    // The file is read in pieces, and a piece may end anywhere: inside a quote, between CR and LF.
    const QByteArray& content = GetParam().content;
    for (qsizetype cut = 0; cut <= content.size(); ++cut) {
        PictureListParser parser;
        parser.feed(QByteArrayView(content).first(cut));
        parser.feed(QByteArrayView(content).sliced(cut));
        parser.finish();
        EXPECT_EQ(parser.entries(), GetParam().entries) << "cut at " << cut;
    }
    PictureListParser byteByByte;
    for (const char byte : content)
        byteByByte.feed(QByteArrayView(&byte, 1));
    byteByByte.finish();
    EXPECT_EQ(byteByByte.entries(), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(FieldRules, PictureListParseTest,
    ::testing::Values(ParseCase { "WriterOutput", "\"/p/a.jpg\"\r\n\"/p/b.jpg\"\r\n",
                          { "/p/a.jpg", "/p/b.jpg" } },
        ParseCase { "CommaInsideQuotes", "\"/p/a, b.jpg\"\r\n", { "/p/a, b.jpg" } },
        ParseCase {
            "UnquotedFieldsSplitAtCommas", "/p/a.jpg,/p/b.jpg\n", { "/p/a.jpg", "/p/b.jpg" } },
        ParseCase {
            "LeadingBlanksSkipped", "   \"/p/a.jpg\"\n\t/p/b.jpg\n", { "/p/a.jpg", "/p/b.jpg" } },
        ParseCase { "LineFeedOnly", "\"/p/a.jpg\"\n\"/p/b.jpg\"", { "/p/a.jpg", "/p/b.jpg" } },
        ParseCase { "BlankLinesGiveNoEntry", "\r\n\"/p/a.jpg\"\r\n\r\n  \r\n", { "/p/a.jpg" } },
        ParseCase { "TextAfterClosingQuoteDropped", "\"/p/a.jpg\"xyz\r\n", { "/p/a.jpg" } },
        ParseCase { "UnterminatedQuoteRunsToTheEnd", "\"/p/a.jpg\r\n", { "/p/a.jpg\r\n" } },
        ParseCase { "Utf8Path", "\"/p/Bäume.jpg\"\r\n", { "/p/Bäume.jpg" } },
        ParseCase { "CarriageReturnsOnly", "\"/p/a.jpg\"\r/p/b.jpg\r\r\"/p/c.jpg\"\r",
            { "/p/a.jpg", "/p/b.jpg", "/p/c.jpg" } },
        ParseCase {
            "EmptyFieldBetweenCommas", "/p/a.jpg,,/p/b.jpg", { "/p/a.jpg", "", "/p/b.jpg" } },
        ParseCase { "BytesThatAreNotUtf8", "\"/p/Caf\xE9/a.jpg\"\r\n",
            { QStringLiteral("/p/Caf") + QChar(0xDCE9) + QStringLiteral("/a.jpg") } },
        ParseCase { "Empty", "", {} }),
    [](const auto& info) { return std::string(info.param.name); });

class PictureListFileTest : public ::testing::Test {
protected:
    QString listPath() const { return m_dir.filePath("data/List.txt"); }
    QTemporaryDir m_dir;
};

TEST_F(PictureListFileTest, RoundTripKeepsEntriesAndOrderInTheFileFormat)
{
    const QStringList entries = { "/home/a/z.jpg", "/home/a/b, c.gif", "/home/a/z.jpg" };
    ASSERT_TRUE(PictureListFile::write(listPath(), entries)); // also creates the missing folder
    EXPECT_EQ(contentOf(listPath()),
        "\"/home/a/z.jpg\"\r\n\"/home/a/b, c.gif\"\r\n\"/home/a/z.jpg\"\r\n");
    EXPECT_EQ(PictureListFile::read(listPath()), entries);
}

TEST_F(PictureListFileTest, PathsThatAreNotUtf8KeepTheirBytesThroughReadAndWrite)
{
    // A folder named in Latin-1, a file name that is no encoding at all, and a UTF-8 name.
    const QByteArray content = "\"/home/a/Caf\xE9/x.jpg\"\r\n\"/home/a/"
                               "\xFF\xFE\xC0\x80.png\"\r\n\"/home/a/Bäume.jpg\"\r\n";
    QDir().mkpath(m_dir.filePath("data"));
    writeRaw(listPath(), content);

    const QStringList entries = PictureListFile::read(listPath());
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[2], "/home/a/Bäume.jpg");
    EXPECT_EQ(PathBytes::toDisplay(entries[0]), QString("/home/a/Caf\uFFFD/x.jpg"));
    ASSERT_TRUE(PictureListFile::write(listPath(), entries));
    EXPECT_EQ(contentOf(listPath()), content);
}

TEST(PathBytesTest, TextAndBytesAreExactInversesForAnyBytes)
{
    QList<QByteArray> samples = { "", "plain", "Bäume €  𝄞", "\xE9t\xE9", "\xC0\x80",
        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xF0\x9D\x84", "\x80\xBF" };
    for (int byte = 0; byte < 256; ++byte)
        samples.append(QByteArray(1, char(byte)));
    QRandomGenerator random(7);
    for (int i = 0; i < 2000; ++i) {
        QByteArray sample(random.bounded(1, 12), Qt::Uninitialized);
        for (char& byte : sample)
            byte = char(random.bounded(256));
        samples.append(sample);
    }
    for (const QByteArray& bytes : samples) {
        const QString text = PathBytes::toText(bytes);
        EXPECT_EQ(PathBytes::toBytes(text), bytes) << bytes.toHex().toStdString();
        // Valid UTF-8 is read as Qt reads it, so such a path opens like any other.
        if (QString::fromUtf8(bytes).toUtf8() == bytes) {
            EXPECT_EQ(text, QString::fromUtf8(bytes)) << bytes.toHex().toStdString();
            EXPECT_FALSE(PathBytes::holdsRawBytes(text));
        } else {
            EXPECT_TRUE(PathBytes::holdsRawBytes(text)) << bytes.toHex().toStdString();
        }
    }
}

TEST_F(PictureListFileTest, AnEntryWithBytesThatAreNotUtf8OpensTheFileItNames)
{
    const QByteArray folder = QFile::encodeName(m_dir.path()) + "/Caf\xE9";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const int file = ::open((folder + "/x.jpg").constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "picture", 7), 7);
    ::close(file);
    const QString entry = PictureListFile::parse("\"" + folder + "/x.jpg\"\r\n").value(0);

    const OpenablePath openable(entry);
    QFile opened(openable.path());
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly)) << openable.path().toStdString();
    EXPECT_EQ(opened.readAll(), "picture");
    EXPECT_TRUE(FileExists(openable.path()));

    EXPECT_EQ(OpenablePath("/p/plain.jpg").path(), "/p/plain.jpg");
    const QString missing = PictureListFile::parse("\"/nowhere/Caf\xE9.jpg\"").value(0);
    EXPECT_FALSE(FileExists(OpenablePath(missing).path()));
}

TEST_F(PictureListFileTest, EmptyListIsAnEmptyFileAndAMissingFileAnEmptyList)
{
    EXPECT_TRUE(PictureListFile::read(listPath()).isEmpty());
    ASSERT_TRUE(PictureListFile::write(listPath(), {}));
    EXPECT_TRUE(QFileInfo::exists(listPath()));
    EXPECT_EQ(QFileInfo(listPath()).size(), 0);
    EXPECT_TRUE(PictureListFile::read(listPath()).isEmpty());
}

TEST_F(PictureListFileTest, PathTheFormatCannotHoldIsRefusedAndTheFileLeftUntouched)
{
    ASSERT_TRUE(PictureListFile::write(listPath(), { "/p/old.jpg" }));
    const QByteArray before = contentOf(listPath());
    for (const QString& bad :
        { QString("/p/say \"hi\".jpg"), QString("/p/two\nlines.jpg"), QString("/p/cr\r.jpg") }) {
        const WriteResult result = PictureListFile::write(listPath(), { "/p/fine.jpg", bad });
        EXPECT_FALSE(result.succeeded());
        EXPECT_TRUE(result.reason().contains(bad));
        EXPECT_EQ(contentOf(listPath()), before);
    }
}

TEST_F(PictureListFileTest, WriteThatCannotHappenIsReported)
{
    writeRaw(m_dir.filePath("plainfile"), "x");
    const WriteResult result
        = PictureListFile::write(m_dir.filePath("plainfile/List.txt"), { "/p/a.jpg" });
    EXPECT_FALSE(result.succeeded());
    EXPECT_FALSE(result.reason().isEmpty());
}

TEST_F(PictureListFileTest, WriterKilledHalfWayLeavesThePreviousListWhole)
{
    ASSERT_TRUE(PictureListFile::write(listPath(), { "/p/a.jpg", "/p/b.jpg" }));
    const QByteArray before = contentOf(listPath());

    // A child process starts the same kind of atomic write and dies before it completes.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QSaveFile file(listPath());
        if (file.open(QIODevice::WriteOnly))
            file.write("\"/p/half");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(contentOf(listPath()), before);
    EXPECT_EQ(PictureListFile::read(listPath()), QStringList({ "/p/a.jpg", "/p/b.jpg" }));
}

TEST_F(PictureListFileTest, ListLongerThanAListCanHoldSaysSo)
{
    QByteArray content;
    for (int i = 0; i <= PictureListFile::MaximumEntries; ++i)
        content += "\"/p/" + QByteArray::number(i) + ".jpg\"\r\n";
    QDir().mkpath(m_dir.filePath("data"));
    writeRaw(listPath(), content);

    QString error;
    const QStringList entries = PictureListFile::read(listPath(), &error);
    EXPECT_EQ(entries.size(), PictureListFile::MaximumEntries);
    EXPECT_EQ(entries.last(), "/p/32766.jpg");
    EXPECT_TRUE(error.contains("32768")) << error.toStdString();

    ASSERT_TRUE(PictureListFile::write(listPath(), { "/p/a.jpg" }));
    error.clear();
    PictureListFile::read(listPath(), &error);
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(PictureListFileTest, OnlyOrdinaryVisibleFilesExist)
{
    writeRaw(m_dir.filePath("List.txt"), "\"/p/a.jpg\"\r\n");
    writeRaw(m_dir.filePath(".hidden"), "\"/p/a.jpg\"\r\n");
    QDir(m_dir.path()).mkdir("folder");
    EXPECT_TRUE(FileExists(m_dir.filePath("List.txt")));
    EXPECT_FALSE(FileExists(m_dir.filePath(".hidden")));
    EXPECT_FALSE(FileExists(m_dir.filePath("folder")));
    EXPECT_FALSE(FileExists(m_dir.filePath("missing")));
    EXPECT_TRUE(PictureListFile::read(m_dir.filePath(".hidden")).isEmpty());
}

TEST(DataFolderTest, UsersFilesComeFirstAndInstalledOnesFillTheGaps)
{
    QTemporaryDir user, shared;
    writeRaw(shared.filePath("default.jpg"), "shared");
    writeRaw(shared.filePath("3.mid"), "shared");
    writeRaw(user.filePath("3.mid"), "user");
    const DataFolder folder(user.path(), shared.path());

    EXPECT_EQ(folder.path(), user.path() + "/");
    EXPECT_EQ(folder.listFile(), user.path() + "/List.txt");
    EXPECT_EQ(folder.defaultPicture(), shared.path() + "/default.jpg");
    EXPECT_EQ(folder.songFile(3), user.path() + "/3.mid");
    EXPECT_EQ(folder.songFile(10), user.path() + "/10.mid"); // missing everywhere: the user's path
}

TEST(DataFolderTest, EnvironmentChoosesTheFolders)
{
    qputenv("CANVASFALL_DATA_DIR", "/tmp/cf-user");
    qputenv("CANVASFALL_SHARE_DIR", "/tmp/cf-shared");
    const DataFolder folder = DataFolder::fromEnvironment();
    EXPECT_EQ(folder.path(), "/tmp/cf-user/");
    EXPECT_EQ(folder.sharedPath(), "/tmp/cf-shared/");

    qunsetenv("CANVASFALL_DATA_DIR");
    qputenv("XDG_DATA_HOME", "/tmp/cf-xdg");
    EXPECT_EQ(DataFolder::fromEnvironment().path(), "/tmp/cf-xdg/Canvasfall/");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("CANVASFALL_SHARE_DIR");
}

} // namespace
