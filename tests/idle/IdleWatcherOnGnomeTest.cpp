// Runs canvasfall-idle as in a GNOME Wayland session, whose compositor offers no idle protocol:
// the watcher must fall back to org.gnome.Mutter.IdleMonitor on the session bus. A stand-in for
// GNOME's shell serves that interface on a private bus, records every call and fires the watches
// when the test says; a stand-in for canvasfall notes each run it is started for. Since the test
// decides when the person is idle, it also checks how the watcher ends the run it started. A
// stand-in for GNOME's session manager on the same bus takes the holds that GNOME's programs
// take (Inhibit with the idle flag), which GNOME's idle monitor itself does not heed.

#include "PrivateSessionBus.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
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
const QString SessionService = QStringLiteral("org.gnome.SessionManager");
const QString SessionPath = QStringLiteral("/org/gnome/SessionManager");
constexpr uint LogoutFlag = 1;
constexpr uint IdleFlag = 8;

// GNOME's session manager as far as holds go: Inhibit and Uninhibit with their flags, the
// question IsInhibited, and a signal for each hold that comes or goes.
class FakeGnomeSessionManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")

public:
    // The signals carry object paths, which QtDBus relays only once the type is known to Qt.
    FakeGnomeSessionManager() { qRegisterMetaType<QDBusObjectPath>(); }

    // How often IsInhibited was answered "yes".
    int heldAnswers() const { return m_heldAnswers; }
    int questions() const { return m_questions; }

public slots:
    uint Inhibit(const QString&, uint, const QString&, uint flags)
    {
        m_holds.emplace_back(++m_lastCookie, flags);
        emit InhibitorAdded(inhibitorPath(m_lastCookie));
        return m_lastCookie;
    }
    void Uninhibit(uint cookie)
    {
        std::erase_if(m_holds, [&](const auto& hold) { return hold.first == cookie; });
        emit InhibitorRemoved(inhibitorPath(cookie));
    }
    bool IsInhibited(uint flags)
    {
        ++m_questions;
        const bool held = std::any_of(m_holds.begin(), m_holds.end(),
            [&](const auto& hold) { return (hold.second & flags) != 0; });
        m_heldAnswers += held ? 1 : 0;
        return held;
    }

signals:
    void InhibitorAdded(const QDBusObjectPath& inhibitor);
    void InhibitorRemoved(const QDBusObjectPath& inhibitor);

private:
    static QDBusObjectPath inhibitorPath(uint cookie)
    {
        return QDBusObjectPath(SessionPath + QStringLiteral("/Inhibitor%1").arg(cookie));
    }

    std::vector<std::pair<uint, uint>> m_holds; // cookie, flags
    uint m_lastCookie = 0;
    int m_heldAnswers = 0;
    int m_questions = 0;
};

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

    bool offerSessionManager()
    {
        return connection->registerObject(SessionPath, &sessionManager,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
            && connection->registerService(SessionService);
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
    FakeGnomeSessionManager sessionManager;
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

struct SessionHoldCase {
    const char* name;
    uint flags; // what the program holds
    bool holdsTheRunOff;
};

void PrintTo(const SessionHoldCase& c, std::ostream* out)
{
    *out << c.name;
}

class SessionHold : public IdleWatcherOnGnome,
                    public testing::WithParamInterface<SessionHoldCase> { };

// A program holds the session's idleness off through GNOME's session manager, as GNOME's video
// players do: the idle watch fires (GNOME's idle monitor does not heed the hold), but no run
// comes until the program lets go, and then only after a whole idle time more. A hold of another
// kind (logging out) is none of the screensaver's business.
TEST_P(SessionHold, AProgramHoldingTheSessionIdleFlagKeepsTheRunAway)
{
    ASSERT_TRUE(offerMutter());
    ASSERT_TRUE(offerSessionManager());
    startWatcher();
    ASSERT_TRUE(serveUntil([&] { return mutter->live(true).size() == 1; }))
        << watcher.readAll().constData();

    // Each test's bus is new: a connection of that name left by an earlier test is not on it.
    const QString player = QStringLiteral("player");
    QDBusConnection::disconnectFromBus(player);
    auto playerBus = std::make_optional(QDBusConnection::connectToBus(bus.address(), player));
    // The watcher asks again after the hold's signal; its answer is on the bus before the watch
    // fires, so the watcher knows of the hold by then.
    const int questionsBefore = sessionManager.questions();
    const QDBusMessage inhibit = QDBusMessage::createMethodCall(SessionService, SessionPath,
                                     SessionService, QStringLiteral("Inhibit"))
        << QStringLiteral("video-player") << 0u << QStringLiteral("Playing a film")
        << GetParam().flags;
    QDBusPendingCall cookie = playerBus->asyncCall(inhibit);
    ASSERT_TRUE(serveUntil([&] { return cookie.isFinished(); }));
    const uint held = QDBusMessage(cookie.reply()).arguments().value(0).toUInt();
    ASSERT_NE(held, 0u) << qPrintable(cookie.error().message());

    ASSERT_TRUE(serveUntil([&] { return sessionManager.questions() > questionsBefore; }))
        << "the watcher did not ask the session manager after a hold came";
    ASSERT_EQ(sessionManager.heldAnswers() > 0, GetParam().holdsTheRunOff);
    mutter->fire(mutter->live(true).front());

    if (!GetParam().holdsTheRunOff) {
        EXPECT_TRUE(serveUntil([&] { return runs().size() == 1; }))
            << watcher.readAll().constData();
        return;
    }
    // Let go: the watcher counts a whole idle time again, with no run started meanwhile.
    const int watchesBefore = static_cast<int>(mutter->watches().size());
    QDBusPendingCall release
        = playerBus->asyncCall(QDBusMessage::createMethodCall(SessionService, SessionPath,
                                   SessionService, QStringLiteral("Uninhibit"))
            << held);
    ASSERT_TRUE(serveUntil([&] {
        return release.isFinished() && static_cast<int>(mutter->watches().size()) > watchesBefore
            && mutter->live(true).size() == 1;
    })) << "the watcher did not watch again after the hold was let go";
    EXPECT_TRUE(runs().isEmpty()) << "a run started while a program held the session's idle flag";

    mutter->fire(mutter->live(true).front());
    EXPECT_TRUE(serveUntil([&] { return runs().size() == 1; })) << watcher.readAll().constData();
    playerBus.reset();
    QDBusConnection::disconnectFromBus(player);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Flags, SessionHold, testing::Values(
    SessionHoldCase { "idle_flag", IdleFlag, true },
    SessionHoldCase { "idle_and_logout_flags", IdleFlag | LogoutFlag, true },
    SessionHoldCase { "logout_flag_only", LogoutFlag, false }),
    [](const testing::TestParamInfo<SessionHoldCase>& info) { return std::string(info.param.name); });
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
