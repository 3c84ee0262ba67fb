// Runs the real program offscreen beside stand-ins for GNOME Shell on a private session bus: a
// shell that refuses to close its overview, or does not answer at all, must not cost the run,
// and a bus without the shell must not make the run say anything.

#include "PrivateSessionBus.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

const QString ShellService = QStringLiteral("org.gnome.Shell");

enum class ShellStandIn {
    Absent, // nobody owns the shell's name
    WithoutObject, // the name is owned, but /org/gnome/Shell is not there: an error at once
    Silent, // the object is there, but its owner never answers, as a hanging shell
};

struct SessionCase {
    const char* name;
    ShellStandIn shell;
    const char* reason; // a part of the one line the run writes; null when it writes none
};

void PrintTo(const SessionCase& c, std::ostream* out)
{
    *out << c.name;
}

class DesktopSessionTest : public testing::TestWithParam<SessionCase> { };

TEST_P(DesktopSessionTest, TheRunGoesOnWhateverTheShellAnswers)
{
    const SessionCase& c = GetParam();
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    const QString connection = QStringLiteral("shell-") + QLatin1String(c.name);
    const auto disconnect = qScopeGuard([&] { QDBusConnection::disconnectFromBus(connection); });
    QDBusConnection shell = QDBusConnection::connectToBus(bus.address(), connection);
    ASSERT_TRUE(shell.isConnected());
    // The object lives on this thread, which waits below without an event loop: calls to it
    // are never answered.
    QObject silentShell;
    if (c.shell != ShellStandIn::Absent) {
        ASSERT_TRUE(shell.registerService(ShellService));
    }
    if (c.shell == ShellStandIn::Silent) {
        ASSERT_TRUE(shell.registerObject(
            QStringLiteral("/org/gnome/Shell"), &silentShell, QDBusConnection::ExportAllContents));
    }

    const QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(
        QStringLiteral("CANVASFALL_DATA_DIR"), folder.filePath(QStringLiteral("data")));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(
        QStringLiteral(CANVASFALL_PROGRAM), { QStringLiteral("/s"), QStringLiteral("--no-music") });
    ASSERT_TRUE(run.waitForStarted());

    // The run is under way once it has made its first-run settings; by then it has asked the
    // shell, or given up on it.
    QByteArray errors;
    ASSERT_TRUE(waitFor([&] {
        run.waitForReadyRead(50);
        errors += run.readAllStandardError();
        return QFile::exists(folder.filePath(QStringLiteral("config/Canvasfall/Canvasfall.ini")))
            && (!c.reason || errors.contains("overview"));
    })) << errors.constData();
    ASSERT_EQ(run.state(), QProcess::Running) << errors.constData();

    // A run that got as far as its event loop ends cleanly on SIGTERM.
    run.terminate();
    ASSERT_TRUE(run.waitForFinished(WaitMs));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    errors += run.readAllStandardError();
    const QList<QByteArray> lines = errors.split('\n');
    const auto aboutOverview = std::count_if(lines.begin(), lines.end(),
        [](const QByteArray& line) { return line.contains("overview"); });
    if (!c.reason) {
        EXPECT_EQ(aboutOverview, 0) << errors.constData();
        return;
    }
    EXPECT_EQ(aboutOverview, 1) << errors.constData();
    EXPECT_TRUE(errors.contains(c.reason)) << errors.constData();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shells, DesktopSessionTest, testing::Values(
    SessionCase { "no_shell", ShellStandIn::Absent, nullptr },
    SessionCase { "shell_refuses", ShellStandIn::WithoutObject, "No such object path" },
    SessionCase { "shell_hangs", ShellStandIn::Silent, "GNOME Shell did not answer within" }),
    [](const testing::TestParamInfo<SessionCase>& info) { return info.param.name; });
// clang-format on

} // namespace
} // namespace canvasfall

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
