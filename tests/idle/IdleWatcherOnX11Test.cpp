// Runs "canvasfall --idle", which becomes canvasfall-idle, on an Xvfb and a session bus of each
// test's own, with a minute of two seconds: it must start a run once nobody has touched the server
// for the time set, stay away while XTest input (xdotool) keeps coming or a program holds it off
// through org.freedesktop.ScreenSaver, follow changes of the setting, and give way to another
// watcher or to the real XScreenSaver daemon, running before the watcher or started after it.

#include "DesktopUser.h"
#include "PrivateSessionBus.h"
#include "PrivateXServer.h"
#include "WaitFor.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Xlib's macros (None, Bool, Status...) must come after every other header.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/sync.h>
// clang-format on

namespace canvasfall {
namespace {

constexpr int MinuteSeconds = 2;
const QString ServiceName = QStringLiteral("org.freedesktop.ScreenSaver");

// Holds for the whole period unless the condition turns true; false as soon as it does.
bool holdsFor(
    int periodMs, const std::function<bool()>& stillFine, const std::function<void()>& each = {})
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < periodMs) {
        if (each)
            each();
        if (!stillFine())
            return false;
        QThread::msleep(200);
    }
    return true;
}

class IdleWatcherOnX11 : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xServer.isRunning()) << "could not start Xvfb";
        ASSERT_TRUE(bus.isRunning()) << "could not start dbus-daemon";
        display = XOpenDisplay(xServer.displayName().c_str());
        ASSERT_NE(display, nullptr);
        QDir().mkpath(folder.filePath(QStringLiteral("runtime")));
        QFile::setPermissions(folder.filePath(QStringLiteral("runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(folder.filePath(QStringLiteral("data")));

        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(
            QStringLiteral("DISPLAY"), QString::fromStdString(xServer.displayName()));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        environment.insert(
            QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
        environment.insert(
            QStringLiteral("CANVASFALL_DATA_DIR"), folder.filePath(QStringLiteral("data")));
        environment.insert(
            QStringLiteral("CANVASFALL_SHARE_DIR"), folder.filePath(QStringLiteral("share")));
        environment.insert(
            QStringLiteral("CANVASFALL_TEST_MINUTE_SECONDS"), QString::number(MinuteSeconds));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        for (const char* name : { "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" }) {
            if (qEnvironmentVariableIsSet(name))
                environment.insert(QLatin1String(name), qEnvironmentVariable(name));
        }
        setIdleMinutes(1);
    }

    void TearDown() override
    {
        for (auto& process : watchers) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished();
            }
        }
        if (xscreensaver && xscreensaver->state() != QProcess::NotRunning) {
            ::kill(-static_cast<pid_t>(xscreensaver->processId()), SIGTERM);
            if (!xscreensaver->waitForFinished(5000))
                ::kill(-static_cast<pid_t>(xscreensaver->processId()), SIGKILL);
            xscreensaver->waitForFinished();
        }
        if (display)
            XCloseDisplay(display);
    }

    // The real XScreenSaver daemon on this server, as an ordinary user (it refuses to run as
    // root), once it has marked its window; empty, or why it could not start.
    std::string startXScreenSaver()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xscreensaver")).isEmpty())
            return "xscreensaver is not installed (Debian package xscreensaver)";
        daemonUser = std::make_unique<DesktopUser>();
        if (!daemonUser->failure().isEmpty())
            return daemonUser->failure().toStdString();
        xscreensaver = std::make_unique<QProcess>();
        xscreensaver->setChildProcessModifier([] { setsid(); });
        xscreensaver->setProcessChannelMode(QProcess::MergedChannels);
        const QStringList command
            = daemonUser->command(QStringLiteral("xscreensaver"), { QStringLiteral("-no-splash") },
                { { QStringLiteral("DISPLAY"), QString::fromStdString(xServer.displayName()) } });
        xscreensaver->start(command.front(), command.mid(1));
        if (!waitFor([&] {
                return xscreensaverWindowListed() || xscreensaver->state() == QProcess::NotRunning;
            })
            || !xscreensaverWindowListed())
            return "xscreensaver did not start: " + xscreensaver->readAll().toStdString();
        return {};
    }

    // A child of the root window that the daemon marked with its version, as it does.
    bool xscreensaverWindowListed() const
    {
        const Atom version = XInternAtom(display, "_SCREENSAVER_VERSION", False);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        bool found = false;
        if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
            return false;
        for (unsigned int i = 0; i < count && !found; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long left = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(display, children[i], version, 0, 16, False, XA_STRING, &type,
                    &format, &items, &left, &value)
                    == Success
                && type == XA_STRING)
                found = true;
            if (value)
                XFree(value);
        }
        if (children)
            XFree(children);
        return found;
    }

    void setIdleMinutes(int minutes)
    {
        QtStoreFiles files;
        SettingsFile store(files,
            PathBytes::toPath(folder.filePath(QStringLiteral("config/Canvasfall/Canvasfall.ini"))));
        store.write({ { Key::SetReg, "2" }, { Key::Music, "0" }, { Key::MouseSen, "0" },
            { Key::IdleMinutes, std::to_string(minutes) } });
    }

    QProcess& startWatcher()
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QStringLiteral(CANVASFALL_PROGRAM), { QStringLiteral("--idle") });
        process->waitForStarted();
        watchers.push_back(std::move(process));
        return *watchers.back();
    }

    // A run's window: viewable, titled "Canvasfall" and as large as the screen.
    bool runOnScreen() const
    {
        // Windows come and go while they are listed (a run ending between the listing and the
        // question): asking about one that has gone is an X error, which by default ends this
        // process. Here it only means "not this one".
        XSync(display, False);
        const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        const bool found = runWindowListed();
        XSync(display, False);
        XSetErrorHandler(previous);
        return found;
    }

    bool runWindowListed() const
    {
        const int screen = DefaultScreen(display);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        bool found = false;
        if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
            return false;
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes {};
            if (!XGetWindowAttributes(display, children[i], &attributes)
                || attributes.map_state != IsViewable
                || attributes.width != DisplayWidth(display, screen)
                || attributes.height != DisplayHeight(display, screen))
                continue;
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                found = std::string(name) == "Canvasfall";
                XFree(name);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    void xdotool(const QStringList& arguments)
    {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished();
    }

    // Moves the pointer a little, as a person would: XTest input resets the idle time.
    void nudge()
    {
        static int step = 0;
        step = (step + 1) % 2;
        xdotool({ QStringLiteral("mousemove"), QString::number(100 + step * 10),
            QStringLiteral("100") });
    }

    // How long the server has seen no input, from its IDLETIME counter; -1 when it cannot tell.
    long long serverIdleMs() const
    {
        int eventBase = 0;
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        if (!XSyncQueryExtension(display, &eventBase, &errorBase)
            || !XSyncInitialize(display, &major, &minor))
            return -1;
        int count = 0;
        XSyncSystemCounter* counters = XSyncListSystemCounters(display, &count);
        long long idle = -1;
        for (int i = 0; i < count; ++i) {
            XSyncValue value;
            if (std::string(counters[i].name) == "IDLETIME"
                && XSyncQueryCounter(display, counters[i].counter, &value))
                idle = (static_cast<long long>(XSyncValueHigh32(value)) << 32)
                    | XSyncValueLow32(value);
        }
        if (counters)
            XSyncFreeSystemCounterList(counters);
        return idle;
    }

    // The watcher program copied beside a stand-in for canvasfall that notes when it was started
    // (milliseconds since the epoch) and ends at once, as a run refused because the dialog is
    // open does, or one that crashes.
    QString watcherBesideARunThatEndsAtOnce()
    {
        const QDir bin(folder.filePath(QStringLiteral("bin")));
        bin.mkpath(QStringLiteral("."));
        const QString watcher = bin.filePath(QStringLiteral("canvasfall-idle"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(CANVASFALL_IDLE_PROGRAM), watcher));
        QFile run(bin.filePath(QStringLiteral("canvasfall")));
        EXPECT_TRUE(run.open(QIODevice::WriteOnly));
        run.write("#!/bin/sh\n"
                  "echo $(($(date +%s%N) / 1000000)) >> \"$(dirname \"$0\")/runs\"\n");
        run.close();
        run.setPermissions(run.permissions() | QFileDevice::ExeOwner);
        return watcher;
    }

    // When each run was started, as the stand-in noted it.
    std::vector<qint64> runStarts() const
    {
        QFile file(folder.filePath(QStringLiteral("bin/runs")));
        std::vector<qint64> starts;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (!line.isEmpty())
                    starts.push_back(line.toLongLong());
            }
        }
        return starts;
    }

    bool serviceOffered()
    {
        const QDBusConnection probe
            = QDBusConnection::connectToBus(bus.address(), QStringLiteral("probe"));
        const bool owned = probe.interface()->isServiceRegistered(ServiceName);
        QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
        return owned;
    }

    PrivateXServer xServer;
    PrivateSessionBus bus;
    QTemporaryDir folder;
    Display* display = nullptr;
    QProcessEnvironment environment;
    std::vector<std::unique_ptr<QProcess>> watchers;
    std::unique_ptr<DesktopUser> daemonUser;
    std::unique_ptr<QProcess> xscreensaver;
};

TEST_F(IdleWatcherOnX11, StartsARunAfterTheIdleTimeAndWatchesAgainAfterItEnds)
{
    // The clock starts before the input that resets the server's idle count, so the run can
    // never come sooner than the idle time after it, however late the watcher starts.
    QElapsedTimer sinceStart;
    sinceStart.start();
    nudge();
    QProcess& watcher = startWatcher();
    ASSERT_TRUE(waitFor([&] { return runOnScreen(); })) << watcher.readAll().constData();
    EXPECT_GE(sinceStart.elapsed(), MinuteSeconds * 1000);

    // A key ends the run as it ends any run; the watcher stays and starts the next one.
    ASSERT_TRUE(waitFor([&] {
        xdotool({ QStringLiteral("key"), QStringLiteral("Escape") });
        return !runOnScreen();
    }));
    EXPECT_EQ(watcher.state(), QProcess::Running);
    EXPECT_TRUE(waitFor([&] { return runOnScreen(); }));
}

// "canvasfall --idle" becomes the watcher program in the same process, so that the hours of
// waiting carry none of the painting program's libraries, nor a toolkit.
TEST_F(IdleWatcherOnX11, WaitsAsItsOwnProgramWithoutToolkitWindowOrSoundLibraries)
{
    setIdleMinutes(60);
    QProcess& watcher = startWatcher();
    ASSERT_TRUE(waitFor([&] { return serviceOffered(); })) << watcher.readAll().constData();

    const QString process = QStringLiteral("/proc/%1/").arg(watcher.processId());
    EXPECT_EQ(QFileInfo(process + QStringLiteral("exe")).symLinkTarget(),
        QFileInfo(QStringLiteral(CANVASFALL_IDLE_PROGRAM)).canonicalFilePath());
    QFile maps(process + QStringLiteral("maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly)) << qPrintable(maps.errorString());
    const QByteArray mapped = maps.readAll();
    for (const char* library : { "libQt6Core", "libQt6Gui", "libQt6Widgets", "libfluidsynth" })
        EXPECT_FALSE(mapped.contains(library)) << "the watcher maps " << library;
}

// Without the watcher program beside it, "canvasfall --idle" says so instead of waiting.
TEST_F(IdleWatcherOnX11, SaysWhenTheWatcherProgramIsMissing)
{
    const QString alone = folder.filePath(QStringLiteral("alone/canvasfall"));
    QDir().mkpath(QFileInfo(alone).absolutePath());
    ASSERT_TRUE(QFile::copy(QStringLiteral(CANVASFALL_PROGRAM), alone));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(alone, { QStringLiteral("--idle") });
    ASSERT_TRUE(process.waitForFinished(WaitMs));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAll().contains("canvasfall-idle: No such file"));
}

TEST_F(IdleWatcherOnX11, InputKeepsTheRunAway)
{
    startWatcher();
    EXPECT_TRUE(holdsFor(
        3 * MinuteSeconds * 1000, [&] { return !runOnScreen(); }, [&] { nudge(); }))
        << "a run started while the pointer moved";
    EXPECT_TRUE(waitFor([&] { return runOnScreen(); }));
}

// A run that ends by itself at once is not started again before a whole idle time without
// input, counted from its end: a server that has long been idle is no input, neither when the
// watcher starts nor when a run ends. Runs that keep failing are started less and less often,
// and the watcher says so once.
TEST_F(IdleWatcherOnX11, ARunThatEndsAtOnceComesBackOnlyAfterAWholeIdleTime)
{
    const QString program = watcherBesideARunThatEndsAtOnce();
    ASSERT_TRUE(waitFor([&] { return serverIdleMs() > 2 * MinuteSeconds * 1000; }))
        << "the server's idle time cannot be read, or does not grow";

    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    QProcess watcher;
    watcher.setProcessEnvironment(environment);
    watcher.setProcessChannelMode(QProcess::MergedChannels);
    watcher.start(program, {});
    ASSERT_TRUE(watcher.waitForStarted());
    QByteArray said;
    // The runs start and end on their own; once three have failed the fourth waits twice as long.
    const bool fourRuns = waitFor([&] {
        said += watcher.readAll();
        return runStarts().size() >= 4;
    });
    watcher.terminate();
    watcher.waitForFinished();
    said += watcher.readAll();
    ASSERT_TRUE(fourRuns) << said.constData();

    // The stand-in notes its start a little after the watcher starts it, which may shorten a gap
    // by as much; a burst has gaps of a few milliseconds.
    constexpr qint64 Slack = 500;
    constexpr qint64 IdleMs = MinuteSeconds * 1000;
    const std::vector<qint64> starts = runStarts();
    EXPECT_GE(starts[0] - started, IdleMs - Slack) << "the first run came at once";
    EXPECT_GE(starts[1] - starts[0], IdleMs - Slack);
    EXPECT_GE(starts[2] - starts[1], IdleMs - Slack);
    EXPECT_GE(starts[3] - starts[2], 2 * IdleMs - Slack) << "no longer wait after three failures";
    EXPECT_EQ(said.count("ended by themselves"), 1) << said.constData();
}

struct LetGoCase {
    const char* name;
    bool byUnInhibit; // else the holding program leaves the bus
};

void PrintTo(const LetGoCase& c, std::ostream* out)
{
    *out << c.name;
}

class HeldOff : public IdleWatcherOnX11, public testing::WithParamInterface<LetGoCase> { };

TEST_P(HeldOff, AProgramHoldsTheRunOffUntilItLetsGo)
{
    // Two minutes, so that the hold is surely in place before the first idle time is over.
    setIdleMinutes(2);
    QProcess& watcher = startWatcher();
    ASSERT_TRUE(waitFor([&] { return serviceOffered(); })) << watcher.readAll().constData();

    const QString player = QStringLiteral("player");
    // Every copy of the connection must be gone before it really leaves the bus.
    auto connection = std::make_optional(QDBusConnection::connectToBus(bus.address(), player));
    const QDBusMessage inhibit = QDBusMessage::createMethodCall(ServiceName,
                                     QStringLiteral("/org/freedesktop/ScreenSaver"), ServiceName,
                                     QStringLiteral("Inhibit"))
        << QStringLiteral("video player") << QStringLiteral("playing a film");
    const QDBusReply<uint> cookie = connection->call(inhibit);
    ASSERT_TRUE(cookie.isValid()) << qPrintable(cookie.error().message());

    EXPECT_TRUE(holdsFor(2 * 2 * MinuteSeconds * 1000, [&] { return !runOnScreen(); }))
        << "a run started while a program held it off";

    if (GetParam().byUnInhibit) {
        const QDBusMessage release
            = QDBusMessage::createMethodCall(ServiceName, QStringLiteral("/ScreenSaver"),
                  ServiceName, QStringLiteral("UnInhibit"))
            << cookie.value();
        const QDBusMessage reply = connection->call(release);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << qPrintable(reply.errorMessage());
        // Still on the bus: the release alone must bring the run.
        EXPECT_TRUE(waitFor([&] { return runOnScreen(); }));
    } else {
        connection.reset();
        QDBusConnection::disconnectFromBus(player);
        EXPECT_TRUE(waitFor([&] { return runOnScreen(); }));
    }
    connection.reset();
    QDBusConnection::disconnectFromBus(player);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(LetGo, HeldOff, testing::Values(
    LetGoCase { "uninhibit", true },
    LetGoCase { "program_leaves_the_bus", false }),
    [](const testing::TestParamInfo<LetGoCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(IdleWatcherOnX11, FollowsTheSettingAndEndsWhenItIsSwitchedOff)
{
    setIdleMinutes(60);
    QProcess& watcher = startWatcher();
    ASSERT_TRUE(waitFor([&] { return serviceOffered(); })) << watcher.readAll().constData();
    EXPECT_FALSE(runOnScreen());

    setIdleMinutes(1);
    ASSERT_TRUE(waitFor([&] { return runOnScreen(); })) << "the new setting was not read";
    ASSERT_TRUE(waitFor([&] {
        xdotool({ QStringLiteral("key"), QStringLiteral("Escape") });
        return !runOnScreen();
    }));

    setIdleMinutes(0);
    ASSERT_TRUE(watcher.waitForFinished(WaitMs));
    EXPECT_EQ(watcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(watcher.exitCode(), 0);
}

struct GiveWayCase {
    const char* name;
    const char* why; // what the watcher must say
};

void PrintTo(const GiveWayCase& c, std::ostream* out)
{
    *out << c.name;
}

class GivesWay : public IdleWatcherOnX11, public testing::WithParamInterface<GiveWayCase> { };

TEST_P(GivesWay, EndsAtOnceAndSaysWhy)
{
    const std::string name = GetParam().name;
    if (name == "xscreensaver_runs") {
        if (const std::string failure = startXScreenSaver(); !failure.empty())
            GTEST_SKIP() << failure;
    } else if (name == "another_watcher_runs") {
        QProcess& first = startWatcher();
        ASSERT_TRUE(waitFor([&] { return serviceOffered(); })) << first.readAll().constData();
    } else if (name == "switched_off") {
        setIdleMinutes(0);
    }

    QProcess& watcher = startWatcher();
    ASSERT_TRUE(watcher.waitForFinished(WaitMs));
    EXPECT_EQ(watcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(watcher.exitCode(), 0);
    const QByteArray output = watcher.readAll();
    EXPECT_TRUE(output.contains(GetParam().why)) << output.constData();
    EXPECT_FALSE(runOnScreen());
}

// XScreenSaver started while the watcher waits blanks the screen by itself: when the idle time is
// over, the watcher gives way instead of putting a second screensaver over it.
TEST_F(IdleWatcherOnX11, GivesWayToXScreenSaverStartedAfterIt)
{
    // Long enough for the daemon to start while input keeps the first idle time away.
    setIdleMinutes(2);
    QProcess& watcher = startWatcher();
    ASSERT_TRUE(waitFor([&] { return serviceOffered(); })) << watcher.readAll().constData();
    nudge();
    if (const std::string failure = startXScreenSaver(); !failure.empty())
        GTEST_SKIP() << failure;
    nudge();

    ASSERT_TRUE(watcher.waitForFinished(WaitMs)) << watcher.readAll().constData();
    EXPECT_EQ(watcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(watcher.exitCode(), 0);
    const QByteArray output = watcher.readAll();
    EXPECT_EQ(output.count("XScreenSaver already runs"), 1) << output.constData();
    EXPECT_FALSE(runOnScreen());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Reasons, GivesWay, testing::Values(
    GiveWayCase { "xscreensaver_runs", "XScreenSaver already runs" },
    GiveWayCase { "another_watcher_runs", "another idle watcher already runs" },
    GiveWayCase { "switched_off", "switched off" }),
    [](const testing::TestParamInfo<GiveWayCase>& info) { return std::string(info.param.name); });
// clang-format on

struct LockCase {
    const char* name;
    const char* why; // the system's reason, which the watcher must say
};

void PrintTo(const LockCase& c, std::ostream* out)
{
    *out << c.name;
}

class LockRefused : public IdleWatcherOnX11, public testing::WithParamInterface<LockCase> { };

// A watcher that cannot take its lock names the lock and the real cause, and ends with a status
// of its own; what lies in the lock's place stays as it was.
TEST_P(LockRefused, EndsSayingWhyAndTouchesNothing)
{
    const QString lock = folder.filePath(QStringLiteral("runtime/canvasfall-idle.lock"));
    const QString target = folder.filePath(QStringLiteral("precious.txt"));
    if (std::string(GetParam().name) == "lock_is_a_link") {
        QFile precious(target);
        ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
        precious.write("the person's own words\n");
        precious.close();
        ASSERT_TRUE(QFile::link(target, lock));
    } else {
        ASSERT_TRUE(QDir().mkpath(lock));
    }

    QProcess& watcher = startWatcher();
    ASSERT_TRUE(watcher.waitForFinished(WaitMs));
    EXPECT_EQ(watcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(watcher.exitCode(), 2);
    const QByteArray said = watcher.readAll();
    EXPECT_TRUE(
        said.contains((lock + QStringLiteral(": ") + QLatin1String(GetParam().why)).toUtf8()))
        << said.constData();
    EXPECT_FALSE(said.contains("another idle watcher")) << said.constData();
    if (std::string(GetParam().name) == "lock_is_a_link") {
        QFile precious(target);
        ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
        EXPECT_EQ(precious.readAll(), "the person's own words\n");
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Locks, LockRefused, testing::Values(
    LockCase { "lock_is_a_link", "it is a symbolic link" },
    LockCase { "lock_is_a_folder", "Is a directory" }),
    [](const testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace canvasfall

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
