// The store on the disk of a Linux system, through Qt's files: what the rules above it need from
// reading, locking and replacing, the paths whose bytes are not UTF-8, and the user's folders.
#include "platform/qt/store/QtStoreFiles.h"

#include "DiskFiles.h"
#include "platform/qt/store/OpenablePath.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/UserFolders.h"
#include "store/PictureListFile.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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

// Turns a Qt path into the std::filesystem::path the store classes take, going through PathBytes
// so that raw bytes kept in the text come back out unchanged.
std::filesystem::path pathOf(const QString& path)
{
    return PathBytes::toPath(path);
}

// Each test gets a fresh temporary folder that QTemporaryDir removes on destruction, and the
// settings path sits two folders deep inside it, in folders that do not exist when the test
// starts.
class SettingsOnDiskTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath("config/Canvasfall/Canvasfall.ini"); }

    QTemporaryDir m_dir;
    QtStoreFiles files;
};

TEST_F(SettingsOnDiskTest, ReadsSeeTheFileAsItIsNow)
{
    // Another program rewrites the file in place, at once and to the same size: the store must
    // not keep answering from the file it parsed before.
    SettingsFile store(files, pathOf(path()));
    // Each pass writes a text of the same length with only the digit changed, and the next read
    // must return that digit.
    for (const char* paint : { "1", "2", "3", "4" }) {
        writeRaw(path(), QByteArray("[Config]\nPaint=") + paint + "\n");
        EXPECT_EQ(store.read("Paint", ""), paint);
    }
}

TEST_F(SettingsOnDiskTest, FailedWriteIsReportedWithItsReason)
{
    // The store's folder cannot be created where a plain file stands (this holds for root too).
    writeRaw(m_dir.filePath("blocker"), "");
    // The store's path runs through blocker, a plain file, so the folder it needs cannot be
    // created.
    SettingsFile store(files, pathOf(m_dir.filePath("blocker/Canvasfall.ini")));
    const WriteResult result = store.write("Paint", "1");
    EXPECT_FALSE(result.succeeded());
    EXPECT_FALSE(result.reason().empty());
}

TEST_F(SettingsOnDiskTest, AFileThatCannotBeReadIsNeverReplaced)
{
    // Root reads a file whatever its permission bits, so the store could still read it and the
    // test would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    writeRaw(path(), "[Config]\nPaint=4\nFilter=7\n");
    // With only write permission the store cannot read the file and so cannot know its other keys;
    // replacing it anyway would lose Filter=7.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::WriteOwner));
    SettingsFile store(files, pathOf(path()));
    const WriteResult result = store.write("Paint", "2");
    // Read permission comes back at once, before the checks, so contentOf can read the file to
    // compare it.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(contentOf(path()), "[Config]\nPaint=4\nFilter=7\n");
}

TEST_F(SettingsOnDiskTest, TwoProcessesWritingAtOnceLoseNoKey)
{
    // CANVASFALL_STORE_WRITER is a helper program's path given as a build definition; it is
    // started twice on the same file, with the prefixes A and B and a count of 200, and both
    // copies run at the same time.
    const QString writer = QStringLiteral(CANVASFALL_STORE_WRITER);
    QProcess first, second;
    first.start(writer, { path(), "A", "200" });
    second.start(writer, { path(), "B", "200" });
    // Each helper gets up to 60000 ms, and an exit code other than 0 counts as a failed run.
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    ASSERT_EQ(first.exitCode(), 0);
    ASSERT_EQ(second.exitCode(), 0);

    SettingsFile store(files, pathOf(path()));
    // All 400 keys must be there, each holding its own index: a writer that replaced the file from
    // a stale read would have dropped the other writer's keys.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(store.read("A" + std::to_string(i), ""), std::to_string(i));
        EXPECT_EQ(store.read("B" + std::to_string(i), ""), std::to_string(i));
    }
}

class PictureListOnDiskTest : public ::testing::Test {
protected:
    // The list lives in a data folder that does not exist yet, so the write must create it.
    QString listPath() const { return m_dir.filePath("data/List.txt"); }

    QTemporaryDir m_dir;
    QtStoreFiles files;
};

TEST_F(PictureListOnDiskTest, AListInAMissingFolderIsWrittenAndReadBackByteForByte)
{
    // A folder named in Latin-1, a file name that is no encoding at all, and a UTF-8 name.
    const std::vector<std::string> entries
        = { "/home/a/Caf\xE9/x.jpg", "/home/a/\xFF\xFE\xC0\x80.png", "/home/a/Bäume.jpg" };
    PictureListFile list(files, pathOf(listPath()));
    ASSERT_TRUE(list.write(entries));
    // Each entry is written between double quotes and ended with \r\n, its bytes copied as they
    // are, whatever their encoding.
    EXPECT_EQ(contentOf(listPath()),
        "\"/home/a/Caf\xE9/x.jpg\"\r\n\"/home/a/\xFF\xFE\xC0\x80.png\"\r\n\"/home/a/"
        "Bäume.jpg\"\r\n");
    EXPECT_EQ(list.read(), entries);
}

TEST_F(PictureListOnDiskTest, AnEntryWithBytesThatAreNotUtf8OpensTheFileItNames)
{
    // The folder and file are made through mkdir and open with the exact bytes rather than through
    // Qt, so the name on disk holds a byte that is not UTF-8.
    const QByteArray folder = QFile::encodeName(m_dir.path()) + "/Caf\xE9";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const int file = ::open((folder + "/x.jpg").constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "picture", 7), 7);
    ::close(file);
    // parse takes the quoted line and gives back the raw entry; toText and OpenablePath then turn
    // it into a QString that QFile can open.
    const std::string entry
        = PictureListFile::parse("\"" + folder.toStdString() + "/x.jpg\"\r\n")[0];

    const OpenablePath openable(PathBytes::toText(entry));
    QFile opened(openable.path());
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly)) << openable.path().toStdString();
    EXPECT_EQ(opened.readAll(), "picture");
    EXPECT_TRUE(files.isVisibleFile(pathOf(openable.path())));

    // A plain UTF-8 path passes through OpenablePath unchanged, and a raw-byte path to nothing is
    // not a visible file.
    EXPECT_EQ(OpenablePath("/p/plain.jpg").path(), "/p/plain.jpg");
    const QString missing = PathBytes::toText("/nowhere/Caf\xE9.jpg");
    EXPECT_FALSE(files.isVisibleFile(pathOf(OpenablePath(missing).path())));
}

TEST_F(PictureListOnDiskTest, WriteThatCannotHappenIsReported)
{
    writeRaw(m_dir.filePath("plainfile"), "x");
    // The list's folder would have to be created where a plain file stands.
    const WriteResult result = PictureListFile(files, pathOf(m_dir.filePath("plainfile/List.txt")))
                                   .write({ "/p/a.jpg" });
    EXPECT_FALSE(result.succeeded());
    EXPECT_FALSE(result.reason().empty());
}

TEST_F(PictureListOnDiskTest, WriterKilledHalfWayLeavesThePreviousListWhole)
{
    PictureListFile list(files, pathOf(listPath()));
    ASSERT_TRUE(list.write({ "/p/a.jpg", "/p/b.jpg" }));
    const QByteArray before = contentOf(listPath());

    // A child process starts the same kind of atomic write and dies before it completes.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QSaveFile file(listPath());
        if (file.open(QIODevice::WriteOnly))
            file.write("\"/p/half");
        // _exit ends the child at once without running the copied process's exit handlers or
        // destructors, so QSaveFile never commits and its temporary file never replaces the list.
        _exit(0);
    }
    int status = 0;
    // Waiting for the child makes sure it is gone before the list is compared.
    waitpid(child, &status, 0);
    EXPECT_EQ(contentOf(listPath()), before);
    EXPECT_EQ(list.read(), (std::vector<std::string> { "/p/a.jpg", "/p/b.jpg" }));
}

TEST_F(PictureListOnDiskTest, OnlyOrdinaryVisibleFilesExist)
{
    // The same valid entry goes into a visible file and a hidden one, so only the name decides the
    // outcome.
    writeRaw(m_dir.filePath("List.txt"), "\"/p/a.jpg\"\r\n");
    writeRaw(m_dir.filePath(".hidden"), "\"/p/a.jpg\"\r\n");
    QDir(m_dir.path()).mkdir("folder");
    EXPECT_TRUE(files.isVisibleFile(pathOf(m_dir.filePath("List.txt"))));
    EXPECT_FALSE(files.isVisibleFile(pathOf(m_dir.filePath(".hidden"))));
    EXPECT_FALSE(files.isVisibleFile(pathOf(m_dir.filePath("folder"))));
    EXPECT_FALSE(files.isVisibleFile(pathOf(m_dir.filePath("missing"))));
    // A list at a hidden path reads as empty even though it holds an entry.
    EXPECT_TRUE(PictureListFile(files, pathOf(m_dir.filePath(".hidden"))).read().empty());
}

TEST(PathBytesTest, TextAndBytesAreExactInversesForAnyBytes)
{
    QList<QByteArray> samples = { "", "plain", "Bäume €  𝄞", "\xE9t\xE9", "\xC0\x80",
        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xF0\x9D\x84", "\x80\xBF" };
    // Every single byte and 2000 random strings of 1 to 11 bytes join the fixed samples; the seed
    // 7 makes each run test the same strings.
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
        EXPECT_EQ(PathBytes::toPath(text).native(), bytes.toStdString());
        EXPECT_EQ(PathBytes::fromPath(bytes.toStdString()), text);
        // Valid UTF-8 is read as Qt reads it, so such a path opens like any other.
        if (QString::fromUtf8(bytes).toUtf8() == bytes) {
            EXPECT_EQ(text, QString::fromUtf8(bytes)) << bytes.toHex().toStdString();
            EXPECT_FALSE(PathBytes::holdsRawBytes(text));
        } else {
            EXPECT_TRUE(PathBytes::holdsRawBytes(text)) << bytes.toHex().toStdString();
        }
    }
    // toDisplay shows each raw byte as the replacement character U+FFFD; here the one raw byte
    // gives one such character.
    EXPECT_EQ(PathBytes::toDisplay(PathBytes::toText("/home/a/Caf\xE9/x.jpg")),
        QString("/home/a/Caf\uFFFD/x.jpg"));
}

TEST(UserFoldersTest, EnvironmentChoosesTheFolders)
{
    QtStoreFiles files;
    // CANVASFALL_DATA_DIR and CANVASFALL_SHARE_DIR, when set, are taken as the folders exactly as
    // they stand.
    qputenv("CANVASFALL_DATA_DIR", "/tmp/cf-user");
    qputenv("CANVASFALL_SHARE_DIR", "/tmp/cf-shared");
    const DataFolder folder = UserFolders::dataFolder(files);
    EXPECT_EQ(folder.path(), "/tmp/cf-user");
    EXPECT_EQ(folder.sharedPath(), "/tmp/cf-shared");

    // Without CANVASFALL_DATA_DIR, the data folder is XDG_DATA_HOME with Canvasfall appended.
    qunsetenv("CANVASFALL_DATA_DIR");
    qputenv("XDG_DATA_HOME", "/tmp/cf-xdg");
    EXPECT_EQ(UserFolders::dataFolder(files).path(), "/tmp/cf-xdg/Canvasfall");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("CANVASFALL_SHARE_DIR");

    qputenv("XDG_CONFIG_HOME", "/tmp/cf-config");
    EXPECT_EQ(UserFolders::settingsFile(), "/tmp/cf-config/Canvasfall/Canvasfall.ini");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules require, and the file falls back to
    // .config in the home folder.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(UserFolders::settingsFile(),
        pathOf(QDir::homePath() + "/.config/Canvasfall/Canvasfall.ini"));
    // Unsetting every variable keeps later tests in the same process from seeing them.
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
