// Runs canvasfall-idle under a real headless weston, which offers no idle protocol and has no
// seat: the watcher cannot learn when nobody uses the computer. It must say so once and end with
// the status that its user unit does not restart on, and "--check" must tell the same, for the
// settings dialog to show.

#include "DesktopUser.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace canvasfall {
namespace {

// Starts a headless weston as a separate desktop user, with a settings file that sets
// IdleMinutes=1. It then runs the installed watcher as a client of weston's socket and checks its
// exit status, standard error and standard output. SetUp skips the test when weston is missing or
// its socket never appears, and TearDown signals weston's whole process group. Each watcher run is
// gathered into an Ending. The tests compare its status with the statuses the user unit spares
// from restarting, and check that "--check" leaves no lock behind.
constexpr int NoIdleSourceStatus = 3;
constexpr const char* SocketName = "wayland-weston";

class IdleWatcherOnWeston : public testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
            GTEST_SKIP() << "weston is not installed (Debian package weston)";
        ASSERT_TRUE(user.failure().isEmpty()) << qPrintable(user.failure());
        QFile settings(user.filePath(QStringLiteral("home/.config/Canvasfall/Canvasfall.ini")));
        QDir().mkpath(user.filePath(QStringLiteral("home/.config/Canvasfall")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Config]\nIdleMinutes=1\n");
        settings.close();
        watcherProgram = user.installProgram(QStringLiteral(CANVASFALL_IDLE_PROGRAM));

        const QString log = user.filePath(QStringLiteral("weston.log"));
        // setsid gives weston a session and process group of its own, so that TearDown can signal
        // the whole group by its negative pid.
        weston.setChildProcessModifier([] { setsid(); });
        weston.setStandardOutputFile(log);
        weston.setStandardErrorFile(log);
        const QStringList command = user.command(QStringLiteral("weston"),
            { QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                QStringLiteral("--socket=%1").arg(QLatin1String(SocketName)) });
        weston.start(command.front(), command.mid(1));
        const QString socket = user.filePath(QStringLiteral("runtime/%1").arg(SocketName));
        // Waits until the socket appears or weston ends, whichever comes first. The second exists
        // check tells a timeout or early exit apart from a started compositor, and the skip
        // message shows weston's log.
        if (!waitFor(
                [&] { return QFile::exists(socket) || weston.state() == QProcess::NotRunning; })
            || !QFile::exists(socket)) {
            QFile text(log);
            text.open(QIODevice::ReadOnly);
            GTEST_SKIP() << "weston did not start here: " << text.readAll().toStdString();
        }
    }

    void TearDown() override
    {
        if (weston.state() != QProcess::NotRunning) {
            ::kill(-static_cast<pid_t>(weston.processId()), SIGTERM);
            if (!weston.waitForFinished(5000))
                ::kill(-static_cast<pid_t>(weston.processId()), SIGKILL);
            weston.waitForFinished();
        }
    }

    struct Ending {
        // Stays -1 when the watcher timed out or crashed, so such a run can never match
        // NoIdleSourceStatus.
        int status = -1;
        QByteArray errors;
        QByteArray output;
    };

    // Runs the watcher as a client of this weston to its end.
    Ending runWatcher(const QStringList& arguments)
    {
        QProcess watcher;
        const QStringList command = user.command(watcherProgram, arguments,
            { { QStringLiteral("WAYLAND_DISPLAY"), QLatin1String(SocketName) },
                { QStringLiteral("XDG_CONFIG_HOME"),
                    user.filePath(QStringLiteral("home/.config")) } });
        watcher.start(command.front(), command.mid(1));
        Ending ending;
        // A watcher still running after WaitMs is killed, and the default Ending is returned with
        // status -1 and empty output.
        if (!watcher.waitForFinished(WaitMs)) {
            watcher.kill();
            watcher.waitForFinished();
            return ending;
        }
        // A crash counts as -1, not as its exit code, which QProcess leaves meaningless for a
        // CrashExit.
        ending.status = watcher.exitStatus() == QProcess::NormalExit ? watcher.exitCode() : -1;
        ending.errors = watcher.readAllStandardError();
        ending.output = watcher.readAllStandardOutput();
        return ending;
    }

    DesktopUser user;
    QProcess weston;
    QString watcherProgram;
};

TEST_F(IdleWatcherOnWeston, TheWatcherSaysOnceThatItCannotWatchAndEndsForGood)
{
    const Ending ending = runWatcher({});
    EXPECT_EQ(ending.status, NoIdleSourceStatus) << ending.errors.constData();
    EXPECT_EQ(ending.errors.count("cannot learn when the computer is idle"), 1)
        << ending.errors.constData();
    EXPECT_TRUE(ending.errors.contains("the Wayland compositor has no seat"))
        << ending.errors.constData();

    // The user unit would start it again every few seconds for ever unless it spares this status.
    QFile unit(QStringLiteral(CANVASFALL_IDLE_UNIT));
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly)) << qPrintable(unit.errorString());
    // MultilineOption lets ^ and $ match at each line of the unit. The captured list is split on
    // spaces, so "3 4" yields "3" and "4", and either would match a status of 3.
    const QRegularExpressionMatch spared = QRegularExpression(
        QStringLiteral("^RestartPreventExitStatus=(.*)$"), QRegularExpression::MultilineOption)
                                               .match(QString::fromUtf8(unit.readAll()));
    ASSERT_TRUE(spared.hasMatch());
    EXPECT_TRUE(spared.captured(1).split(u' ').contains(QString::number(ending.status)))
        << qPrintable(spared.captured(0));
}

TEST_F(IdleWatcherOnWeston, CheckTellsTheSameWithoutStartingAWatcher)
{
    const Ending ending = runWatcher({ QStringLiteral("--check") });
    EXPECT_EQ(ending.status, NoIdleSourceStatus) << ending.errors.constData();
    EXPECT_TRUE(
        ending.errors.startsWith("canvasfall --idle: cannot learn when the computer is idle"))
        << ending.errors.constData();
    // Exactly one newline means "--check" printed its reason on a single line and nothing more.
    EXPECT_EQ(ending.errors.count('\n'), 1) << ending.errors.constData();
    EXPECT_TRUE(ending.output.isEmpty()) << ending.output.constData();
    // The watcher's lock lies in the user's runtime folder, so its absence there shows that the
    // check ran without taking it.
    EXPECT_FALSE(QFile::exists(user.filePath(QStringLiteral("runtime/canvasfall-idle.lock"))))
        << "the check took the watcher's lock";
}

} // namespace
} // namespace canvasfall

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
