/*
 * Switches the idle watcher on or off through systemd's user manager when one answers, otherwise
 * through an XDG autostart entry plus a detached start. Each systemctl call and the watcher's
 * --check run as child processes with a 20 second limit. Enabling first asks the sibling
 * canvasfall-idle program whether this desktop reports idle time, so a failure reaches the dialog
 * as text. Every step returns an empty string on success or a readable reason.
 */
#include "UserSessionIdleService.h"

#include "setup/DesktopEntryExec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstring>

namespace canvasfall {

namespace {

constexpr int SystemctlLimitMs = 20000;
// The watcher program beside the one that runs "--idle", and the question it answers at once.
constexpr const char* WatcherProgram = "canvasfall-idle";
constexpr const char* WatcherLinePrefix = "canvasfall --idle: ";

// What a unit started by the user manager needs to reach the session's display and bus; desktops
// with systemd import them themselves, others (a window manager started by hand) may not.
constexpr const char* SessionVariables[] = { "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY",
    "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "DBUS_SESSION_BUS_ADDRESS" };

} // namespace

UserSessionIdleService::UserSessionIdleService(
    QString systemctl, QString watcher, QString autostartFolder)
    : m_systemctl(std::move(systemctl))
    , m_watcher(std::move(watcher))
    , m_autostartFolder(std::move(autostartFolder))
{
}

UserSessionIdleService UserSessionIdleService::forThisSession()
{
    return UserSessionIdleService(QStringLiteral("systemctl"),
        QCoreApplication::applicationFilePath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/autostart"));
}

QString UserSessionIdleService::setEnabled(bool enabled)
{
    // The user manager is probed once per call, and its answer decides between the unit and the
    // autostart entry both for switching on and for switching off.
    const bool systemd = userManagerRuns();
    if (!enabled) {
        // The autostart entry is removed in either case, so one written when no user manager
        // answered does not remain.
        removeAutostartEntry();
        QString errors;
        if (systemd
            && systemctl({ QStringLiteral("--user"), QStringLiteral("disable"),
                             QStringLiteral("--now"), QLatin1String(UnitName) },
                   &errors)
                != 0)
            return QStringLiteral("systemctl could not switch off %1: %2")
                .arg(QLatin1String(UnitName), errors);
        // Without a user manager the running watcher sees the setting go to 0 and ends.
        return {};
    }

    // A desktop that tells no idle time would have the watcher end at once, with its reason in a
    // log the person never reads; the dialog says it instead.
    if (const QString failure = watcherCannotWatch(); !failure.isEmpty())
        return failure;

    if (systemd) {
        QStringList import { QStringLiteral("--user"), QStringLiteral("import-environment") };
        for (const char* name : SessionVariables) {
            // Only variables set in this process are named to import-environment.
            if (qEnvironmentVariableIsSet(name))
                import << QLatin1String(name);
        }
        // Its result is not checked: a failed import still lets enable run.
        systemctl(import);
        QString errors;
        if (systemctl({ QStringLiteral("--user"), QStringLiteral("enable"), QStringLiteral("--now"),
                          QLatin1String(UnitName) },
                &errors)
            != 0)
            return QStringLiteral("systemctl could not switch on %1: %2")
                .arg(QLatin1String(UnitName), errors);
        return {};
    }

    if (const QString failure = writeAutostartEntry(); !failure.isEmpty())
        return failure;
    // Started detached so the watcher outlives this process; the autostart entry then covers later
    // sessions.
    if (!QProcess::startDetached(m_watcher, { QStringLiteral("--idle") }))
        return QStringLiteral("could not start %1 --idle").arg(m_watcher);
    return {};
}

QString UserSessionIdleService::watcherCannotWatch() const
{
    // The watcher program is looked for in the folder of m_watcher, not on PATH.
    const QString program
        = QFileInfo(m_watcher).absoluteDir().filePath(QLatin1String(WatcherProgram));
    QProcess check;
    check.start(program, { QStringLiteral("--check") });
    // Failing to start and failing to finish in time both end here; the child is killed and reaped
    // before the reason is returned.
    if (!check.waitForStarted() || !check.waitForFinished(SystemctlLimitMs)) {
        const QString failure = QStringLiteral("could not ask %1 whether this desktop tells when "
                                               "the computer is idle: %2")
                                    .arg(program, check.errorString());
        check.kill();
        check.waitForFinished();
        return failure;
    }
    if (check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0)
        return {};
    // Its last line says why, for the person: without the program's name in front.
    const QStringList lines
        = QString::fromLocal8Bit(check.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    // Example: a last stderr line "canvasfall --idle: no idle source" becomes "no idle source".
    // With no stderr, the exit status is reported instead.
    QString why = lines.isEmpty()
        ? QStringLiteral("%1 --check ended with status %2").arg(program).arg(check.exitCode())
        : lines.last().trimmed();
    if (why.startsWith(QLatin1String(WatcherLinePrefix)))
        why.remove(0, static_cast<int>(std::strlen(WatcherLinePrefix)));
    return why;
}

bool UserSessionIdleService::userManagerRuns() const
{
    // A zero exit from "systemctl --user show" means a user manager answers. Any failure,
    // including a missing systemctl, gives -1 or nonzero and selects the autostart entry.
    return systemctl({ QStringLiteral("--user"), QStringLiteral("show"),
               QStringLiteral("--property=Version") })
        == 0;
}

int UserSessionIdleService::systemctl(const QStringList& arguments, QString* errors) const
{
    QProcess process;
    process.start(m_systemctl, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(SystemctlLimitMs)) {
        if (errors)
            *errors = process.errorString();
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (errors)
        *errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // A crash or kill counts as -1, so callers treat it like a failed command.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString UserSessionIdleService::writeAutostartEntry() const
{
    // The Exec value comes from desktopEntryExec, which returns nothing when the path holds a
    // control character.
    const std::optional<std::string> exec = desktopEntryExec(m_watcher.toStdString(), { "--idle" });
    if (!exec)
        return QStringLiteral("could not write an autostart entry for %1: its path holds a control "
                              "character, which an autostart entry cannot carry")
            .arg(m_watcher);
    QDir().mkpath(m_autostartFolder);
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
    // write leaves any old entry whole.
    QSaveFile file(m_autostartFolder + u'/' + QLatin1String(AutostartName));
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("could not write %1: %2").arg(file.fileName(), file.errorString());
    file.write(
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Canvasfall idle watcher\n"
                       "Comment=Starts the Canvasfall screensaver when the computer is idle\n"
                       "Exec=%1\n"
                       "NoDisplay=true\n")
            .arg(QString::fromStdString(*exec))
            .toUtf8());
    if (!file.commit())
        return QStringLiteral("could not write %1: %2").arg(file.fileName(), file.errorString());
    return {};
}

void UserSessionIdleService::removeAutostartEntry() const
{
    // A missing entry is not an error here; the result of remove is ignored.
    QFile::remove(m_autostartFolder + u'/' + QLatin1String(AutostartName));
}

} // namespace canvasfall
