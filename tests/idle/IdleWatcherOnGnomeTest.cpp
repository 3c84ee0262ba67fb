// Runs canvasfall-idle as in a GNOME Wayland session, whose compositor offers no idle protocol:
// the watcher must fall back to org.gnome.Mutter.IdleMonitor on the session bus. A stand-in for
// GNOME's shell serves that interface on a private bus, records every call and fires the watches
// when the test says; a stand-in for canvasfall notes each run it is started for. Since the test
// decides when the person is idle, it also checks how the watcher ends the run it started.

#include "PrivateSessionBus.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace canvasfall {
namespace {

constexpr int MinuteSeconds = 2;
constexpr qulonglong AlreadyIdleMs = 700;
const QString MutterService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString MutterPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");

// GNOME's idle monitor as far as the watcher uses it. Like Mutter, it tells a watch's owner alone
// that the watch fired, and a user-active watch is gone once it has.
class FakeMutterIdleMonitor : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

public:
    struct Watch {
        uint id;
        std::optional<qulonglong> interval; // none for a user-active watch
        QString owner;
        bool removed = false;
    };

    explicit FakeMutterIdleMonitor(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
    }

    const std::vector<Watch>& watches() const { return m_watches; }

    // The watches still in place of one kind.
    std::vector<Watch> live(bool idleWatches) const
    {
        std::vector<Watch> found;
        for (const Watch& watch : m_watches) {
            if (!watch.removed && watch.interval.has_value() == idleWatches)
                found.push_back(watch);
        }
        return found;
    }

    // From now on the answers to AddIdleWatch wait for answerHeldCalls(), as from a busy shell;
    // the watches exist already.
    void holdAnswers() { m_holding = true; }
    int heldAnswers() const { return static_cast<int>(m_held.size()); }
    void answerHeldCalls()
    {
        m_holding = false;
        for (const auto& [call, id] : m_held)
            m_bus.send(call.createReply(id));
        m_held.clear();
    }

    void fire(const Watch& watch)
    {
        QDBusMessage signal = QDBusMessage::createTargetedSignal(
            watch.owner, MutterPath, MutterService, QStringLiteral("WatchFired"));
        signal << watch.id;
        m_bus.send(signal);
        if (!watch.interval)
            forget(watch.id);
    }

public slots:
    qulonglong GetIdletime() { return AlreadyIdleMs; }
    uint AddIdleWatch(qulonglong interval)
    {
        const uint id = add(interval);
        if (m_holding) {
            setDelayedReply(true);
            m_held.emplace_back(message(), id);
        }
        return id;
    }
    uint AddUserActiveWatch() { return add(std::nullopt); }
    void RemoveWatch(uint id) { forget(id); }

private:
    uint add(std::optional<qulonglong> interval)
    {
        m_watches.push_back({ ++m_lastId, interval, message().service() });
        return m_lastId;
    }

    void forget(uint id)
    {
        for (Watch& watch : m_watches) {
            if (watch.id == id)
                watch.removed = true;
        }
    }

    QDBusConnection m_bus;
    std::vector<Watch> m_watches;
    uint m_lastId = 0;
    bool m_holding = false;
    std::vector<std::pair<QDBusMessage, uint>> m_held;
};

class IdleWatcherOnGnome : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning()) << "could not start dbus-daemon";
        connection.emplace(QDBusConnection::connectToBus(bus.address(), QStringLiteral("shell")));
        ASSERT_TRUE(connection->isConnected());
        mutter = std::make_unique<FakeMutterIdleMonitor>(*connection);

        const QDir root(folder.path());
        for (const char* name : { "bin", "config/Canvasfall", "runtime" })
            root.mkpath(QLatin1String(name));
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setIdleMinutes(1);

        // The watcher starts the canvasfall it finds beside itself.
        watcherProgram = root.filePath(QStringLiteral("bin/canvasfall-idle"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CANVASFALL_IDLE_PROGRAM), watcherProgram));
        QFile run(root.filePath(QStringLiteral("bin/canvasfall")));
        ASSERT_TRUE(run.open(QIODevice::WriteOnly));
        run.write("#!/bin/sh\n"
                  "echo \"$$ $*\" >> \"$(dirname \"$0\")/runs\"\n"
                  "if [ -n \"$RUN_IGNORES_SIGTERM\" ]; then trap '' TERM; fi\n"
                  "exec sleep 600\n");
        run.close();
        run.setPermissions(run.permissions() | QFileDevice::ExeOwner);

        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        environment.insert(
            QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        // A Wayland session whose compositor the watcher cannot use, as under GNOME.
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-none"));
        environment.insert(
            QStringLiteral("CANVASFALL_TEST_MINUTE_SECONDS"), QString::number(MinuteSeconds));
        for (const char* name : { "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" }) {
            if (qEnvironmentVariableIsSet(name))
                environment.insert(QLatin1String(name), qEnvironmentVariable(name));
        }
    }

    void TearDown() override
    {
        if (watcher.state() != QProcess::NotRunning) {
            watcher.terminate();
            if (!watcher.waitForFinished(5000))
                watcher.kill();
            watcher.waitForFinished();
        }
        mutter.reset();
        connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("shell"));
    }

    // Written in place, as a person's editor would.
    void setIdleMinutes(int minutes)
    {
        QFile settings(
            QDir(folder.path()).filePath(QStringLiteral("config/Canvasfall/Canvasfall.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral("[Config]\nIdleMinutes=%1\n").arg(minutes).toUtf8());
    }

    bool offerMutter()
    {
        return connection->registerObject(MutterPath, mutter.get(), QDBusConnection::ExportAllSlots)
            && connection->registerService(MutterService);
    }

    void startWatcher()
    {
        watcher.setProcessEnvironment(environment);
        watcher.setProcessChannelMode(QProcess::MergedChannels);
        watcher.start(watcherProgram, {});
        ASSERT_TRUE(watcher.waitForStarted());
    }

    // Waits while answering the watcher's calls, which come to this thread's event loop.
    bool serveUntil(const std::function<bool()>& condition)
    {
        return waitFor([&] {
            QCoreApplication::processEvents();
            return condition();
        });
    }

    // The runs started so far, as the stand-in noted them: "PID ARGUMENTS".
    QStringList runs() const
    {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("bin/runs")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    PrivateSessionBus bus;
    QTemporaryDir folder;
    std::optional<QDBusConnection> connection;
    std::unique_ptr<FakeMutterIdleMonitor> mutter;
    QString watcherProgram;
    QProcessEnvironment environment;
    QProcess watcher;
};

TEST_F(IdleWatcherOnGnome, StartsARunWhenTheIdleWatchFiresAndWatchesAgainAfterItEnds)
{
    ASSERT_TRUE(offerMutter());
    startWatcher();

    // Counted from now: the time the person has already been away is added.
    ASSERT_TRUE(serveUntil([&] { return mutter->live(true).size() == 1; }))
        << watcher.readAll().constData();
    EXPECT_EQ(mutter->live(true).front().interval, MinuteSeconds * 1000 + AlreadyIdleMs);
    ASSERT_TRUE(serveUntil([&] { return mutter->live(false).size() == 1; }))
        << "no user-active watch for input before the idle time is over";

    mutter->fire(mutter->live(true).front());
    ASSERT_TRUE(serveUntil([&] { return runs().size() == 1; })) << watcher.readAll().constData();
    EXPECT_TRUE(runs().front().endsWith(QStringLiteral(" /s")));
    EXPECT_EQ(watcher.state(), QProcess::Running);

    // The run ends: the watcher counts a whole idle time again, from the run's end.
    const int watchesBefore = static_cast<int>(mutter->watches().size());
    ::kill(runs().front().section(u' ', 0, 0).toInt(), SIGTERM);
    ASSERT_TRUE(serveUntil([&] {
        return static_cast<int>(mutter->watches().size()) > watchesBefore
            && mutter->live(true).size() == 1;
    })) << watcher.readAll().constData();
    EXPECT_EQ(mutter->live(true).front().interval, MinuteSeconds * 1000 + AlreadyIdleMs);
    EXPECT_EQ(runs().size(), 1);
    EXPECT_TRUE(watcher.readAll().contains("as GNOME's org.gnome.Mutter.IdleMonitor tells"));
}

TEST_F(IdleWatcherOnGnome, InputBeforeTheIdleTimeCountsItAgainFromTheInput)
{
    ASSERT_TRUE(offerMutter());
    startWatcher();
    ASSERT_TRUE(serveUntil([&] { return mutter->live(false).size() == 1; }))
        << watcher.readAll().constData();
    const uint firstIdleWatch = mutter->live(true).front().id;

    mutter->fire(mutter->live(false).front());
    ASSERT_TRUE(serveUntil([&] {
        const auto idle = mutter->live(true);
        return idle.size() == 1 && idle.front().id != firstIdleWatch;
    })) << "the idle watch was not set again after input";
    EXPECT_EQ(mutter->live(true).front().interval, MinuteSeconds * 1000);
    EXPECT_TRUE(runs().isEmpty());
}

// A shell that is slow to answer must not stall the watcher, and a watch it makes for a round the
// watcher has left (here: the setting changed meanwhile) must not stay behind to fire later.
TEST_F(IdleWatcherOnGnome, AWatchAnsweredAfterTheWatcherMovedOnIsRemoved)
{
    ASSERT_TRUE(offerMutter());
    mutter->holdAnswers();
    startWatcher();
    ASSERT_TRUE(serveUntil([&] { return mutter->heldAnswers() == 1; }))
        << watcher.readAll().constData();

    setIdleMinutes(2);
    ASSERT_TRUE(serveUntil([&] { return mutter->heldAnswers() == 2; }))
        << "the watcher did not follow the setting while the shell kept it waiting";
    mutter->answerHeldCalls();
    ASSERT_TRUE(serveUntil([&] { return mutter->live(true).size() == 1; }))
        << "the first round's watch stayed";
    EXPECT_EQ(mutter->live(true).front().interval, 2 * MinuteSeconds * 1000 + AlreadyIdleMs);
}

struct EndCase {
    const char* name;
    bool runIgnoresSigterm; // then only SIGKILL, after a grace time, ends it
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

class Terminated : public IdleWatcherOnGnome, public testing::WithParamInterface<EndCase> { };

// Stopped by the session or by systemd, the watcher takes the run it started along.
TEST_P(Terminated, TheWatcherEndsItsRunAndThenItself)
{
    if (GetParam().runIgnoresSigterm)
        environment.insert(QStringLiteral("RUN_IGNORES_SIGTERM"), QStringLiteral("1"));
    ASSERT_TRUE(offerMutter());
    startWatcher();
    ASSERT_TRUE(serveUntil([&] { return mutter->live(true).size() == 1; }))
        << watcher.readAll().constData();
    mutter->fire(mutter->live(true).front());
    ASSERT_TRUE(serveUntil([&] { return runs().size() == 1; })) << watcher.readAll().constData();
    const pid_t run = runs().front().section(u' ', 0, 0).toInt();

    watcher.terminate();
    ASSERT_TRUE(watcher.waitForFinished(WaitMs));
    EXPECT_EQ(watcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(watcher.exitCode(), 0);
    // The watcher waited for its child, so the run is gone for good, not a zombie.
    EXPECT_NE(::kill(run, 0), 0) << "the run outlived the watcher";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, Terminated, testing::Values(
    EndCase { "run_ends_on_sigterm", false },
    EndCase { "run_ignores_sigterm", true }),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(IdleWatcherOnGnome, SaysWhyWhenNeitherTheCompositorNorGnomeReportsIdleness)
{
    startWatcher();
    ASSERT_TRUE(watcher.waitForFinished(WaitMs));
    EXPECT_EQ(watcher.exitCode(), 1);
    const QByteArray said = watcher.readAll();
    EXPECT_TRUE(said.contains("cannot connect to the Wayland compositor \"wayland-none\""))
        << said.constData();
    EXPECT_TRUE(said.contains("the session bus has no org.gnome.Mutter.IdleMonitor"))
        << said.constData();
}

} // namespace
} // namespace canvasfall

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "IdleWatcherOnGnomeTest.moc"
