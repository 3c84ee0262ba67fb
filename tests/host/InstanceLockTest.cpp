// The per-user lock that keeps a second run from covering the first: what a holder that is gone
// leaves behind is taken over, a running holder refuses, and a run that is refused says so.
#include "platform/qt/system/InstanceLock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace canvasfall;

namespace {

using namespace std::chrono_literals;

void writeLock(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The process id of a process that has ended.
QByteArray pidOfAnEndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return QByteArray::number(child);
}

// A lock file as an instance that is gone may have left it.
struct Leftover {
    const char* name;
    std::function<void(const QString& path)> leave;
};

void PrintTo(const Leftover& leftover, std::ostream* out)
{
    *out << leftover.name;
}

const Leftover Leftovers[] = {
    // A kill between creating the file and filling it in.
    { "Empty", [](const QString& path) { writeLock(path, ""); } },
    { "NamingAnEndedProcess",
        [](const QString& path) {
            writeLock(path,
                pidOfAnEndedProcess() + "\ncanvasfall\n" + QSysInfo::machineHostName().toUtf8()
                    + "\n");
        } },
    // An hour old, naming a process that runs (its number was given again after a restart).
    { "OldNamingARunningProcess",
        [](const QString& path) {
            writeLock(path, QByteArray::number(getppid()) + "\ncanvasfall\n");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(
                QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        } },
    { "UnreadableByItsOwner",
        [](const QString& path) {
            writeLock(path, "");
            ASSERT_TRUE(QFile::setPermissions(path, {}));
        } },
};

class LeftoverInstanceLockTest : public ::testing::TestWithParam<Leftover> { };

TEST_P(LeftoverInstanceLockTest, IsTakenOver)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("canvasfall.lock");
    GetParam().leave(path);

    InstanceLock lock(path);
    EXPECT_EQ(lock.tryAcquire(), InstanceLock::Attempt::Taken) << lock.problem().toStdString();
    EXPECT_TRUE(lock.held());
    // A second instance now finds it held.
    InstanceLock second(path);
    EXPECT_EQ(second.tryAcquire(), InstanceLock::Attempt::HeldElsewhere);
}

INSTANTIATE_TEST_SUITE_P(KindsOfLeftover, LeftoverInstanceLockTest, ::testing::ValuesIn(Leftovers),
    [](const auto& info) { return std::string(info.param.name); });

// A child that holds the lock until it is killed, in the way an instance takes it.
pid_t childHolding(const std::function<void()>& take)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        take();
        char byte = 1;
        [[maybe_unused]] const ssize_t written = write(ready[1], &byte, 1);
        for (;;)
            pause();
    }
    char byte = 0;
    [[maybe_unused]] const ssize_t got = read(ready[0], &byte, 1);
    close(ready[0]);
    close(ready[1]);
    return child;
}

void killAndWait(pid_t child)
{
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

TEST(InstanceLockTest, ARunningHolderRefusesUntilItIsKilled)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("canvasfall.lock");
    const struct {
        const char* name;
        std::function<void()> take;
    } holders[] = {
        { "this version",
            [&] {
                static InstanceLock lock(path);
                lock.tryAcquire();
            } },
        // An instance of an older version, over QLockFile.
        { "QLockFile",
            [&] {
                static QLockFile lock(path);
                lock.tryLock(0);
            } },
    };
    for (const auto& holder : holders) {
        const pid_t child = childHolding(holder.take);
        ASSERT_GT(child, 0);
        InstanceLock lock(path);
        EXPECT_EQ(lock.tryAcquire(), InstanceLock::Attempt::HeldElsewhere) << holder.name;
        EXPECT_TRUE(lock.problem().contains("another instance")) << lock.problem().toStdString();
        EXPECT_FALSE(lock.held());

        // Killed: it left its file, and took its lock with it.
        killAndWait(child);
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(lock.tryAcquire(), InstanceLock::Attempt::Taken) << holder.name;
        lock.release();
        EXPECT_FALSE(QFile::exists(path)) << "a lock let go is removed";
    }
}

TEST(InstanceLockTest, SomethingElseInItsPlaceIsRefusedAtOnceAndLeftAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("canvasfall.lock");
    const QString target = folder.filePath("someone's file");
    writeLock(target, "keep me");
    ASSERT_TRUE(QFile::link(target, path));
    InstanceLock linked(path);
    EXPECT_EQ(linked.tryAcquire(), InstanceLock::Attempt::Failed);
    EXPECT_TRUE(linked.problem().contains("symbolic link")) << linked.problem().toStdString();
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");

    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    InstanceLock fifo(path); // it would wait for a writer if it were opened for reading
    EXPECT_EQ(fifo.tryAcquire(), InstanceLock::Attempt::Failed);
    EXPECT_TRUE(fifo.problem().contains("not a regular file")) << fifo.problem().toStdString();
}

#ifdef CANVASFALL_PROGRAM
// The program itself, in a folder of its own, on Qt's offscreen platform.
class RunLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", m_folder.path());
        environment.insert("XDG_CONFIG_HOME", m_folder.filePath("config"));
        environment.insert("CANVASFALL_DATA_DIR", m_folder.filePath("data"));
        m_run.setProcessEnvironment(environment);
    }
    void TearDown() override
    {
        if (m_run.state() != QProcess::NotRunning) {
            m_run.kill();
            m_run.waitForFinished();
        }
    }
    QString lockPath() const { return m_folder.filePath("canvasfall.lock"); }
    void start() { m_run.start(QStringLiteral(CANVASFALL_PROGRAM), { "/s", "--no-music" }); }

    QTemporaryDir m_folder;
    QProcess m_run;
};

TEST_F(RunLockTest, ARunRefusedByARunningInstanceSaysSoOnce)
{
    InstanceLock running(lockPath());
    ASSERT_EQ(running.tryAcquire(), InstanceLock::Attempt::Taken);
    start();
    ASSERT_TRUE(m_run.waitForFinished(30000));
    const QString said = QString::fromUtf8(m_run.readAllStandardError());
    EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("another instance is running")) << said.toStdString();
    EXPECT_TRUE(said.contains(lockPath())) << said.toStdString();
}

TEST_F(RunLockTest, ARunStartsOverTheEmptyLockOfAKilledOne)
{
    writeLock(lockPath(), "");
    start();
    ASSERT_TRUE(m_run.waitForStarted());
    // A run writes its first-run settings after it has taken the lock, so the lock is not
    // looked at before: the look would take it.
    const QString settings = m_folder.filePath("config/Canvasfall/Canvasfall.ini");
    for (int i = 0; i < 3000 && !QFile::exists(settings) && m_run.state() == QProcess::Running; ++i)
        m_run.waitForFinished(10);
    ASSERT_EQ(m_run.state(), QProcess::Running) << m_run.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(settings));
    InstanceLock probe(lockPath());
    EXPECT_EQ(probe.tryAcquire(), InstanceLock::Attempt::HeldElsewhere);
    m_run.terminate();
    ASSERT_TRUE(m_run.waitForFinished(30000));
}
#endif

} // namespace
