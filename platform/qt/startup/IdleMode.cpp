/*
 * Runs the idle watcher: one per user, guarded by a lock file, it reads IdleMinutes and connects
 * an idle monitor, then lets an IdleRule decide when to start a child run with "/s". The monitor's
 * idle and active signals and the D-Bus service's inhibition changes feed the rule. The rule's
 * actions start and stop the monitor's watching and start the run, and the run's end goes back to
 * the rule. A settings file watch updates the minutes, and a termination signal stops the run. The
 * shared flag switchedOff makes the end of the current run, or its absence, exit the watcher
 * instead of watching again.
 */
#include "IdleMode.h"

#include "SettingsFileWatch.h"
#include "SiblingProgram.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "platform/qt/store/UserFolders.h"
#include "platform/qt/system/IdleMonitor.h"
#include "platform/qt/system/InstanceLock.h"
#include "platform/qt/system/ScreenSaverService.h"
#include "platform/qt/system/TerminationSignal.h"
#include "startup/IdleRule.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace canvasfall {

namespace {

using namespace std::chrono_literals;

// Long enough for a run to stop its music and leave after SIGTERM.
constexpr int RunEndLimitMs = 3000;

void say(const QString& line)
{
    std::fprintf(stderr, "canvasfall --idle: %s\n", qUtf8Printable(line));
}

// An unreadable value gives 0, which every caller here treats as switched off.
int idleMinutes(const SettingsStore& store)
{
    const SettingSpec* row = findSetting(Key::IdleMinutes);
    return store.readInt16(Key::IdleMinutes, row->screensaverDefault).value_or(0);
}

// The lock sits in the folder of the default instance lock but under its own file name.
QString lockPath()
{
    return QFileInfo(InstanceLock::defaultPath()).absolutePath()
        + QStringLiteral("/canvasfall-idle.lock");
}

} // namespace

bool isIdleCommandLine(const std::vector<std::string>& arguments)
{
    // Exactly one argument; "--idle" together with anything else does not match.
    return arguments == std::vector<std::string> { "--idle" };
}

std::chrono::milliseconds idleMinuteLength()
{
    bool valid = false;
    // For example, a value of 2 makes a minute last two seconds; an unset, non-numeric, zero or
    // negative value leaves the real minute.
    const int seconds = qEnvironmentVariableIntValue("CANVASFALL_TEST_MINUTE_SECONDS", &valid);
    if (valid && seconds > 0)
        return std::chrono::seconds(seconds);
    return 1min;
}

int runIdleWatcher(int& argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Canvasfall"));

    InstanceLock lock(lockPath());
    // A second watcher leaves with status 0, since another one already does the work.
    if (!lock.tryAcquire()) {
        say(QStringLiteral("another idle watcher already runs for this user; this one ends."));
        return 0;
    }
    QtStoreFiles files;
    const SettingsFile store(files, UserFolders::settingsFile());
    // Switched off is not an error, so the exit status is 0.
    if (idleMinutes(store) <= 0) {
        say(QStringLiteral("starting by itself is switched off (IdleMinutes is 0 in %1); "
                           "turn it on in the settings dialog, canvasfall /c.")
                .arg(PathBytes::fromPath(store.path())));
        return 0;
    }

    QString whyNot;
    const std::unique_ptr<IdleMonitor> monitor = connectIdleMonitor(&whyNot);
    if (!monitor) {
        say(QStringLiteral("cannot learn when the computer is idle: %1.").arg(whyNot));
        return 1;
    }
    const QString rival = monitor->rivalScreensaver();
    if (!rival.isEmpty()) {
        say(QStringLiteral("%1 already runs on this display and starts screensavers itself; "
                           "add Canvasfall to its programs instead. This watcher ends.")
                .arg(rival));
        return 0;
    }

    ScreenSaverService service(QDBusConnection::sessionBus());
    // The service is offered only when the monitor does not honour inhibitors itself; failing to
    // offer it is reported and the watcher carries on.
    if (!monitor->honoursInhibitors()) {
        if (service.offer(&whyNot))
            say(QStringLiteral("programs can hold the screensaver off through %1.")
                    .arg(QLatin1String(ScreenSaverService::ServiceName)));
        else
            say(QStringLiteral("not offering %1: %2.")
                    .arg(QLatin1String(ScreenSaverService::ServiceName), whyNot));
    }

    QProcess run;
    // The run's output appears on the watcher's own standard streams.
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    bool switchedOff = false;
    IdleRule rule(
        IdleRule::Actions {
            [&](std::chrono::milliseconds timeout) { monitor->watch(timeout); },
            [&] { monitor->stopWatching(); },
            [&] {
                // The service is marked active before the run starts; runEnded clears it again.
                service.setActive(true);
                run.start(siblingProgramPath(QLatin1String(RunProgram)), { QStringLiteral("/s") });
            },
        },
        idleMinuteLength());

    // Shared by a finished run and by a run that failed to start.
    const auto runEnded = [&] {
        service.setActive(false);
        if (switchedOff) {
            QCoreApplication::exit(0);
            return;
        }
        rule.runEnded();
    };
    QObject::connect(&run, &QProcess::finished, runEnded);
    QObject::connect(&run, &QProcess::errorOccurred, [&](QProcess::ProcessError error) {
        // A failed start never emits finished, so runEnded is called here by hand; other errors
        // still end in finished.
        if (error != QProcess::FailedToStart)
            return;
        say(QStringLiteral("cannot start a run: %1").arg(run.errorString()));
        runEnded();
    });
    QObject::connect(monitor.get(), &IdleMonitor::idle, [&] { rule.userIdle(); });
    QObject::connect(monitor.get(), &IdleMonitor::active, [&] { rule.userActive(); });
    QObject::connect(monitor.get(), &IdleMonitor::lost, [] {
        say(QStringLiteral("the connection to the display is gone."));
        QCoreApplication::exit(1);
    });
    QObject::connect(&service, &ScreenSaverService::inhibitedChanged,
        [&](bool held) { rule.setInhibited(held); });

    // A positive value updates the rule; zero or an unreadable value ends the watcher, at once
    // when no run is on screen.
    const SettingsFileWatch settingsWatch(PathBytes::fromPath(store.path()), [&] {
        const int minutes = idleMinutes(store);
        if (minutes > 0) {
            rule.setMinutes(minutes);
            return;
        }
        say(QStringLiteral("starting by itself was switched off; this watcher ends."));
        switchedOff = true;
        rule.setMinutes(0);
        // A run on screen is the person's to end; the watcher leaves after it.
        if (run.state() == QProcess::NotRunning)
            QCoreApplication::exit(0);
    });

    // Stopped by the session or by systemd: a run started from here goes with the watcher.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, [&] {
        // Set first so that the run's finished signal, emitted during the waits below, exits the
        // watcher.
        switchedOff = true;
        if (run.state() == QProcess::NotRunning) {
            QCoreApplication::exit(0);
            return;
        }
        run.terminate();
        // The run gets RunEndLimitMs to leave after SIGTERM, then is killed and waited for once
        // more.
        if (!run.waitForFinished(RunEndLimitMs)) {
            run.kill();
            run.waitForFinished(RunEndLimitMs);
        }
    });

    // The minutes are set only after every signal is connected, so whatever the rule starts is
    // already wired to it.
    rule.setMinutes(idleMinutes(store));
    say(QStringLiteral("starts a run after %1 minute(s) without input, as %2 tells.")
            .arg(rule.minutes())
            .arg(monitor->source()));
    return QCoreApplication::exec();
}

} // namespace canvasfall
