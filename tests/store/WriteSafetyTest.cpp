// What every write of the settings file and the picture list guarantees when something goes
// wrong: a full disk, a writer killed half-way, a lock left behind or still held.
#include "DiskFiles.h"
#include "WriteUnderSizeLimit.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/PictureListFile.h"
#include "store/SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace canvasfall;

namespace {

// Builds count distinct paths from "/home/someone/Pictures/holiday-0.jpg" upward; each is 36 to 39
// bytes, so 5000 of them exceed 180000 bytes before any quoting.
std::vector<std::string> manyPictures(int count)
{
    std::vector<std::string> pictures;
    for (int i = 0; i < count; ++i)
        pictures.push_back("/home/someone/Pictures/holiday-" + std::to_string(i) + ".jpg");
    return pictures;
}

// One QtStoreFiles that every store built in this file shares.
QtStoreFiles files;

// Builds a new SettingsFile for each call, so no store lives longer than one write.
WriteResult writeSetting(const QString& path, const char* key, const char* value)
{
    return SettingsFile(files, PathBytes::toPath(path)).write(key, value);
}

WriteResult writeList(const QString& path, const std::vector<std::string>& entries)
{
    return PictureListFile(files, PathBytes::toPath(path)).write(entries);
}

// One of the two files the program writes, with a content it starts from and a write that makes
// it larger than the file size limit of the tests below.
struct WrittenFile {
    const char* name;
    const char* fileName;
    // The content written before each test, which a failing write must leave untouched.
    QByteArray before;
    // Must fail under the 64 KiB limit of the first test.
    std::function<WriteResult(const QString& path)> writeLarge;
    // Must succeed without a limit; used where only what is left around a write is checked.
    std::function<WriteResult(const QString& path)> writeSmall;
};

// Lets GoogleTest print a parameter by its name instead of its raw bytes.
void PrintTo(const WrittenFile& file, std::ostream* out)
{
    *out << file.name;
}

// 100000 x's put this starting file past 64 * 1024 = 65536 bytes, so the same one-key write serves
// as both writeLarge and writeSmall and only the limit decides how it ends.
const QByteArray LargeSettings = "[Config]\nPaint=1\n; " + QByteArray(100000, 'x') + "\n";

// Each test of WriteSafetyTest runs once for each entry.
const WrittenFile WrittenFiles[] = {
    { "Settings", "Canvasfall.ini", LargeSettings,
        [](const QString& path) { return writeSetting(path, "Paint", "3"); },
        [](const QString& path) { return writeSetting(path, "Paint", "3"); } },
    { "PictureList", "List.txt", "\"/p/a.jpg\"\r\n\"/p/b.jpg\"\r\n",
        [](const QString& path) { return writeList(path, manyPictures(5000)); },
        [](const QString& path) { return writeList(path, { "/p/c.jpg" }); } },
};

class WriteSafetyTest : public ::testing::TestWithParam<WrittenFile> {
protected:
    // GoogleTest makes a new fixture for each test, so each test gets a new empty folder.
    QString path() const { return m_dir.filePath(QLatin1String(GetParam().fileName)); }
    QString sibling(const QString& suffix) const { return path() + suffix; }
    // Hidden entries count, so a leftover temporary or lock beside the file shows up; "." and ".."
    // are left out.
    QStringList folderEntries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
};

TEST_P(WriteSafetyTest, WriteThatFailsPartWayLeavesTheOldFileWholeAndSaysWhy)
{
    writeRaw(path(), GetParam().before);
    constexpr long Limit = 64 * 1024;
    // The write runs in a child process, so the size limit and the failure stay out of the test
    // process.
    const LimitedWriteOutcome outcome
        = writeUnderSizeLimit(Limit, [&] { return GetParam().writeLarge(path()); });

    EXPECT_FALSE(outcome.succeeded);
    // strerror gives the system's own text for EFBIG in the local language; the reason must carry
    // it.
    const QString systemReason = QString::fromLocal8Bit(std::strerror(EFBIG));
    EXPECT_TRUE(outcome.reason.contains(systemReason)) << outcome.reason.toStdString();
    EXPECT_TRUE(outcome.reason.contains(path())) << outcome.reason.toStdString();
    // The old content is still whole, not cut off at the limit.
    EXPECT_EQ(contentOf(path()), GetParam().before);
    // Nothing else is left in the folder: no temporary and no lock.
    EXPECT_EQ(folderEntries(), QStringList { QLatin1String(GetParam().fileName) });
}

TEST_P(WriteSafetyTest, OnlyOurOwnStaleTemporariesAreRemoved)
{
    writeRaw(path(), GetParam().before);
    // What a writer of ours leaves when it is killed: the name, our mark and six random letters.
    writeRaw(sibling(".canvasfall-writing-QwErTy"), "half a fi");
    // An empty leftover is removed as well.
    writeRaw(sibling(".canvasfall-writing-abcdef"), "");
    // A person's own copies, some of them six letters after the name as a temporary once was.
    const QStringList kept = { sibling(".backup"), sibling(".QwErTy"), sibling(".abcdef"),
        sibling(".canvasfall-writing-QwErT"), sibling(".canvasfall-writing-QwErTyU"),
        sibling(".canvasfall-writing-QwEr7y"), sibling(".lock.canvasfall-writing-QwErTy"),
        m_dir.filePath("Other.txt.canvasfall-writing-QwErTy"),
        m_dir.filePath("canvasfall-writing-QwErTy") };
    for (const QString& other : kept)
        writeRaw(other, "someone else's");
    // A folder and a link whose names match the pattern must survive the write.
    ASSERT_TRUE(QDir().mkdir(sibling(".canvasfall-writing-FoLdEr")));
    // The link points to one of the kept files, whose content is checked after the write.
    ASSERT_TRUE(QFile::link(m_dir.filePath("Other.txt.canvasfall-writing-QwErTy"),
        sibling(".canvasfall-writing-LiNkEd")));

    // The small write is what clears the leftovers; nothing else in this test removes files.
    ASSERT_TRUE(GetParam().writeSmall(path()));

    EXPECT_FALSE(QFile::exists(sibling(".canvasfall-writing-QwErTy")));
    EXPECT_FALSE(QFile::exists(sibling(".canvasfall-writing-abcdef")));
    // Each kept name misses one trait of a temporary: no mark at all, five or seven letters, a
    // digit, another prefix, another file's name, or no file name.
    for (const QString& other : kept)
        EXPECT_EQ(contentOf(other), "someone else's") << other.toStdString();
    EXPECT_TRUE(QFileInfo(sibling(".canvasfall-writing-FoLdEr")).isDir());
    EXPECT_TRUE(QFileInfo(sibling(".canvasfall-writing-LiNkEd")).isSymLink());
}

TEST_P(WriteSafetyTest, AWriteThroughALinkReplacesTheFileItNamesAndKeepsTheLink)
{
    // People keep their settings elsewhere and link them in.
    const QString real = m_dir.filePath("elsewhere/real");
    writeRaw(real, GetParam().before);
    // Owner-only permissions, which the write must carry over to the new content.
    ASSERT_TRUE(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // path() becomes a symbolic link to real.
    ASSERT_TRUE(QFile::link(real, path()));

    ASSERT_TRUE(GetParam().writeSmall(path()));

    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    // The content at real has changed, and reading through the link gives the same bytes.
    EXPECT_NE(contentOf(real), GetParam().before);
    EXPECT_EQ(contentOf(path()), contentOf(real));
    struct stat status { };
    // st_mode & 07777 keeps the permission and special bits, which must be exactly 0600, as set
    // above.
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // No other file, hidden or not, is left beside the target.
    EXPECT_EQ(QDir(m_dir.filePath("elsewhere")).entryList(QDir::Files | QDir::Hidden),
        QStringList { "real" });
}

// Instances are named after WrittenFile::name, e.g.
// BothFiles/WriteSafetyTest.OnlyOurOwnStaleTemporariesAreRemoved/Settings.
INSTANTIATE_TEST_SUITE_P(BothFiles, WriteSafetyTest, ::testing::ValuesIn(WrittenFiles),
    [](const auto& info) { return std::string(info.param.name); });

// A lock file as a writer that is gone may have left it, some seconds ago (QLockFile alone
// would wait until it is 30 s old).
struct LeftoverLock {
    const char* name;
    // Bytes put into the lock file in place of what QLockFile would write there.
    QByteArray content;
    // Whether the lock's permissions are then cleared to none.
    bool unreadable;
    // How far back its modification time is set; 0 means a lock made just now.
    int ageSeconds;
};

void PrintTo(const LeftoverLock& lock, std::ostream* out)
{
    *out << lock.name;
}

class LeftoverLockTest : public ::testing::TestWithParam<LeftoverLock> { };

TEST_P(LeftoverLockTest, IsTakenOverAndTheWriteSucceeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Canvasfall.ini");
    const QString lockPath = path + ".lock";
    writeRaw(path, "[Config]\nPaint=1\n");
    {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(GetParam().content);
        // Flushed first, so no later write of buffered bytes resets the backdated time.
        lock.flush();
        lock.setFileTime(QDateTime::currentDateTime().addSecs(-GetParam().ageSeconds),
            QFileDevice::FileModificationTime);
    }
    if (GetParam().unreadable) {
        ASSERT_TRUE(QFile::setPermissions(lockPath, {}));
    }

    SettingsFile store(files, PathBytes::toPath(path));
    const WriteResult result = store.write("Paint", "3");
    ASSERT_TRUE(result) << result.reason();
    // The same store reads back what it just wrote.
    EXPECT_EQ(store.read("Paint", ""), "3");
    // The lock is gone afterwards, including one that was taken over.
    EXPECT_FALSE(QFile::exists(lockPath));
}

// EmptyJustNow expects a takeover at an age of 0 s, well short of QLockFile's own 30 s.
INSTANTIATE_TEST_SUITE_P(KindsOfLeftover, LeftoverLockTest,
    ::testing::Values(LeftoverLock { "Empty", "", false, 10 },
        LeftoverLock { "EmptyJustNow", "", false, 0 },
        LeftoverLock { "Garbage", "not a lock\n", false, 10 },
        LeftoverLock { "Unreadable", "", true, 10 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LockTest, LockOfAWriterThatIsGoneIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Canvasfall.ini");
    // A child takes the lock, so the process id it records belongs to a process that has ended by
    // the time the store looks.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit skips QLockFile's destructor, which would otherwise remove the lock file.
        QLockFile lock(path + ".lock");
        lock.lock();
        _exit(0); // killed while it held the lock: the lock stays, naming a process that is gone
    }
    int status = 0;
    // Reaped first, so the process named in the lock has fully ended.
    waitpid(child, &status, 0);
    ASSERT_TRUE(QFile::exists(path + ".lock"));

    // No settings file exists yet; the write creates it.
    SettingsFile store(files, PathBytes::toPath(path));
    ASSERT_TRUE(store.write("Paint", "3"));
    EXPECT_EQ(store.read("Paint", ""), "3");
}

TEST(LockTest, LockHeldByARunningWriterMakesTheWriteWaitAndFail)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Canvasfall.ini");
    writeRaw(path, "[Config]\nPaint=1\n");
    // locked tells the test that the child holds the lock; release tells the child to let it go.
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(path + ".lock");
        lock.lock();
        char byte = 1;
        [[maybe_unused]] ssize_t done = write(locked[1], &byte, 1);
        done = read(release[0], &byte, 1); // holds the lock until the test is done
        _exit(0);
    }
    char byte = 0;
    // Blocks until the child holds the lock, so the write below always finds it held.
    ASSERT_EQ(read(locked[0], &byte, 1), 1);

    const WriteResult result = writeSetting(path, "Paint", "3");

    // The child is released and reaped before the checks.
    [[maybe_unused]] ssize_t done = write(release[1], &byte, 1);
    int status = 0;
    waitpid(child, &status, 0);
    for (int end : { locked[0], locked[1], release[0], release[1] })
        close(end);
    EXPECT_FALSE(result.succeeded());
    EXPECT_NE(result.reason().find("locked by another program"), std::string::npos)
        << result.reason();
    // The file keeps its old content.
    EXPECT_EQ(contentOf(path), "[Config]\nPaint=1\n");
}

} // namespace
