/*
 * Starts a private GNOME session in order: a session dbus-daemon, an empty system dbus-daemon, the
 * test's own connection to the session bus, and then gnome-shell. Each step stops at the first
 * failure and sets m_failure, so later steps never run on a missing bus. clientCommand builds
 * every command line, so the buses, the shell and clients share one clean environment and, as
 * root, one user; it adds bus addresses and the Wayland display only once they are known. Every
 * process leads its own process group, so stopping it ends its descendants too. pressKey makes a
 * remote-desktop session on first use and keeps it.
 */
#include "HeadlessGnomeShell.h"

#include "TestUser.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A loaded machine takes its time: the shell alone needs a few seconds to start.
constexpr int StartLimitMs = 60000;
// Each blocking D-Bus call waits at most 5 s.
constexpr int CallLimitMs = 5000;
// Failure messages carry the last 15 lines of the shell's log.
constexpr int LogTailLines = 15;

// The variables that a sanitizer build needs in every process it starts.
constexpr const char* PassedOn[] = { "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" };

// Everyone may connect (the test's process runs as another user than the bus when it runs as
// root), send, receive and own any name, as on a session bus of one's own.
constexpr const char* BusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  %2
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

const QString ShellService = QStringLiteral("org.gnome.Shell");
const QString RemoteDesktopService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");

// A process and everything it started: each one started here leads a process group of its own.
void endGroup(QProcess& process, int signalNumber)
{
    // A negative pid sends the signal to the whole process group; the state check keeps it from
    // going to a group whose leader has already been reaped.
    if (process.state() != QProcess::NotRunning && process.processId() > 0)
        ::kill(-static_cast<pid_t>(process.processId()), signalNumber);
}

// SIGTERM first, then SIGKILL if the process has not ended within graceMs; with 0, as for clients,
// SIGKILL follows at once unless the process has already ended.
void stop(QProcess& process, int graceMs)
{
    endGroup(process, SIGTERM);
    if (!process.waitForFinished(graceMs)) {
        endGroup(process, SIGKILL);
        process.waitForFinished(5000);
    }
}

bool isError(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ErrorMessage;
}

} // namespace

HeadlessGnomeShell::HeadlessGnomeShell()
{
    // Without gnome-shell nothing else is set up, and failure() says why.
    if (QStandardPaths::findExecutable(QStringLiteral("gnome-shell")).isEmpty()) {
        m_failure = QStringLiteral("gnome-shell is not installed");
        return;
    }
    if (!m_folder.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return;
    }
    for (const char* name : { "runtime", "home", "bin" })
        QDir(m_folder.path()).mkpath(QLatin1String(name));
    chmod(QFile::encodeName(m_folder.filePath(QStringLiteral("runtime"))).constData(), 0700);
    if (geteuid() == 0) {
        const passwd* user = canvasfall::testUser();
        if (!user) {
            m_failure
                = QStringLiteral("could not create the user %1").arg(canvasfall::TestUserName);
            return;
        }
        // Kept for setpriv in every command and for handing files over.
        m_user = { user->pw_uid, user->pw_gid };
        m_asOtherUser = true;
    }

    // Only the session bus gets the standard service folders, so it can start services for the
    // shell.
    m_sessionAddress
        = startBus(QStringLiteral("session-bus.conf"), QStringLiteral("runtime/bus"), true);
    if (m_sessionAddress.isEmpty())
        return;
    m_systemAddress
        = startBus(QStringLiteral("system-bus.conf"), QStringLiteral("system-bus"), false);
    if (m_systemAddress.isEmpty())
        return;
    // QDBusConnection keeps connections by name within the process; a UUID keeps two objects from
    // sharing one.
    m_connectionName = QStringLiteral("headless-gnome-shell-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The test's process may join even as root, because the bus policy allows every user.
    if (!QDBusConnection::connectToBus(m_sessionAddress, m_connectionName).isConnected()) {
        m_failure = QStringLiteral("could not reach the session bus at %1").arg(m_sessionAddress);
        return;
    }
    // Started last, because clientCommand gives the shell both bus addresses only after they
    // exist.
    startShell();
}

HeadlessGnomeShell::~HeadlessGnomeShell()
{
    // Clients go first, then the shell with 10 s of grace, then the test's connection; the buses
    // go last because all of them use the buses.
    for (auto& client : m_clients)
        stop(*client, 0);
    if (m_shell)
        stop(*m_shell, 10000);
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
    // The services the shell had the session bus start (the accessibility bus, dconf) run in the
    // bus's process group and end with it.
    for (auto& bus : m_buses)
        stop(*bus, 5000);
}

QString HeadlessGnomeShell::startBus(
    const QString& configName, const QString& socketName, bool withServices)
{
    const QString socket = m_folder.filePath(socketName);
    QFile config(m_folder.filePath(configName));
    if (!config.open(QIODevice::WriteOnly)) {
        m_failure = config.errorString();
        return {};
    }
    // %1 is the socket path; %2 is either the service-folders element or empty.
    config.write(
        QString::fromLatin1(BusConfig)
            .arg(socket,
                withServices ? QStringLiteral("<standard_session_servicedirs/>") : QString())
            .toUtf8());
    config.close();
    // The configuration and folder must belong to the user before a daemon running as that user
    // reads them.
    handFilesToUser();

    auto bus = std::make_unique<QProcess>();
    // setsid makes the child lead a new process group, which endGroup relies on.
    bus->setChildProcessModifier([] { setsid(); });
    // What the daemon says of the services it starts is the shell's affair: kept with its log.
    bus->setStandardErrorFile(m_folder.filePath(configName + QStringLiteral(".log")));
    // --nofork keeps the daemon as this QProcess; --print-address=1 writes the address to its
    // standard output, which is read below.
    const QStringList command = clientCommand(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1") },
        {});
    bus->start(command.front(), command.mid(1));
    QDeadlineTimer deadline(StartLimitMs);
    // The daemon prints its address once it listens.
    while (!bus->canReadLine() && !deadline.hasExpired() && bus->state() != QProcess::NotRunning)
        bus->waitForReadyRead(100);
    const QString address = QString::fromUtf8(bus->readLine()).trimmed();
    // Kept even on failure, so the destructor still stops it.
    m_buses.push_back(std::move(bus));
    // An empty address means the deadline passed or the daemon ended before printing.
    if (address.isEmpty())
        m_failure = QStringLiteral("dbus-daemon did not start for %1").arg(configName);
    return address;
}

void HeadlessGnomeShell::startShell()
{
    const QString log = m_folder.filePath(QStringLiteral("gnome-shell.log"));
    m_shell = std::make_unique<QProcess>();
    m_shell->setChildProcessModifier([] { setsid(); });
    m_shell->setStandardOutputFile(log);
    m_shell->setStandardErrorFile(log);
    // At this point m_waylandDisplay is empty, so the shell gets the bus addresses but no
    // WAYLAND_DISPLAY.
    const QStringList command = clientCommand(QStringLiteral("gnome-shell"),
        { QStringLiteral("--headless"), QStringLiteral("--wayland"), QStringLiteral("--no-x11"),
            QStringLiteral("--virtual-monitor"),
            QStringLiteral("%1x%2").arg(MonitorSize.width()).arg(MonitorSize.height()) },
        {});
    m_shell->start(command.front(), command.mid(1));

    const QDir runtime(m_folder.filePath(QStringLiteral("runtime")));
    QDeadlineTimer deadline(StartLimitMs);
    // Polls every 100 ms, with waitForFinished as both pause and exit check, until a wayland-N
    // socket is in the runtime folder and org.gnome.Shell is on the session bus.
    while (!deadline.hasExpired() && m_shell->state() != QProcess::NotRunning) {
        const QStringList displays
            = runtime.entryList({ QStringLiteral("wayland-?") }, QDir::System | QDir::Files);
        if (!displays.isEmpty() && sessionBus().interface()
            && sessionBus().interface()->isServiceRegistered(ShellService)) {
            // From now on isRunning() is true and clients get WAYLAND_DISPLAY.
            m_waylandDisplay = displays.front();
            return;
        }
        m_shell->waitForFinished(100);
    }
    // Tells a shell that ended apart from one still starting, e.g. "gnome-shell did not start
    // within 60 s: " followed by the log tail.
    m_failure = m_shell->state() == QProcess::NotRunning
        ? QStringLiteral("gnome-shell ended with status %1: %2")
              .arg(m_shell->exitCode())
              .arg(logTail())
        : QStringLiteral("gnome-shell did not start within %1 s: %2")
              .arg(StartLimitMs / 1000)
              .arg(logTail());
}

QString HeadlessGnomeShell::logTail() const
{
    QFile log(m_folder.filePath(QStringLiteral("gnome-shell.log")));
    if (!log.open(QIODevice::ReadOnly))
        return log.errorString();
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n');
    // For 100 pieces this keeps mid(85), the last 15; qMax keeps all of them when there are fewer
    // than 15.
    return lines.mid(qMax(0, lines.size() - LogTailLines)).join(u'\n');
}

QString HeadlessGnomeShell::filePath(const QString& name) const
{
    // Paths sit under home/, which is the clients' HOME.
    return m_folder.filePath(QStringLiteral("home/") + name);
}

QString HeadlessGnomeShell::installProgram(const QString& program)
{
    const QString copy = m_folder.filePath(QStringLiteral("bin/") + QFileInfo(program).fileName());
    // QFile::copy does not overwrite; ownership is handed over later by start().
    QFile::remove(copy);
    QFile::copy(program, copy);
    return copy;
}

QStringList HeadlessGnomeShell::clientCommand(const QString& program, const QStringList& arguments,
    const QMap<QString, QString>& environment) const
{
    // QT_QPA_PLATFORM=wayland makes Qt clients use the shell's display; TZ and LANG fix the
    // clients' time zone and language.
    QMap<QString, QString> variables {
        { QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin") },
        { QStringLiteral("HOME"), m_folder.filePath(QStringLiteral("home")) },
        { QStringLiteral("XDG_RUNTIME_DIR"), m_folder.filePath(QStringLiteral("runtime")) },
        { QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME") },
        { QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland") },
        { QStringLiteral("LANG"), QStringLiteral("C.UTF-8") },
        { QStringLiteral("TZ"), QStringLiteral("UTC") },
        { QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland") },
    };
    // The dbus-daemons themselves start before any address is set, so they get none.
    if (!m_sessionAddress.isEmpty())
        variables.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionAddress);
    if (!m_systemAddress.isEmpty())
        variables.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_systemAddress);
    if (!m_waylandDisplay.isEmpty())
        variables.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    for (const char* name : PassedOn) {
        if (qEnvironmentVariableIsSet(name))
            variables.insert(QLatin1String(name), qEnvironmentVariable(name));
    }
    for (auto it = environment.begin(); it != environment.end(); ++it)
        variables.insert(it.key(), it.value());

    QStringList command;
    // setpriv becomes the program, where runuser would stay its parent and wait two seconds on
    // every SIGTERM before it ends.
    if (m_asOtherUser)
        command << QStringLiteral("setpriv") << QStringLiteral("--reuid=%1").arg(m_user.uid)
                << QStringLiteral("--regid=%1").arg(m_user.gid) << QStringLiteral("--init-groups")
                << QStringLiteral("--");
    command << QStringLiteral("env") << QStringLiteral("-i");
    for (auto it = variables.begin(); it != variables.end(); ++it)
        command << it.key() + u'=' + it.value();
    command << program << arguments;
    return command;
}

void HeadlessGnomeShell::handFilesToUser() const
{
    if (!m_asOtherUser)
        return;
    // The entry is looked up again on each call from the uid kept by the constructor.
    if (const passwd* user = getpwuid(m_user.uid))
        canvasfall::handTreeToUser(m_folder.path(), *user);
}

QProcess& HeadlessGnomeShell::start(
    const QString& program, const QStringList& arguments, const QMap<QString, QString>& environment)
{
    // Files the test wrote into the folder since the last handover become readable to the user
    // first.
    handFilesToUser();
    auto process = std::make_unique<QProcess>();
    process->setChildProcessModifier([] { setsid(); });
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const QStringList command = clientCommand(program, arguments, environment);
    process->start(command.front(), command.mid(1));
    // Waits for the start, so the returned process has either started or failed.
    process->waitForStarted();
    // The vector owns the QProcess by pointer, so the returned reference stays valid as more
    // clients are added, until the destructor stops them.
    m_clients.push_back(std::move(process));
    return *m_clients.back();
}

QDBusConnection HeadlessGnomeShell::sessionBus() const
{
    // Looks up the connection opened in the constructor by its name.
    return QDBusConnection(m_connectionName);
}

std::optional<bool> HeadlessGnomeShell::overviewActive() const
{
    QDBusMessage get
        = QDBusMessage::createMethodCall(ShellService, QStringLiteral("/org/gnome/Shell"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    // Properties.Get takes the interface name, which here is the same string as the service, and
    // the property name.
    get << ShellService << QStringLiteral("OverviewActive");
    const QDBusMessage reply = sessionBus().call(get, QDBus::Block, CallLimitMs);
    if (isError(reply) || reply.arguments().isEmpty())
        return std::nullopt;
    // The value arrives wrapped in a D-Bus variant and is unwrapped before its type is checked.
    const QVariant value = reply.arguments().front().value<QDBusVariant>().variant();
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

bool HeadlessGnomeShell::pressKey(quint32 keysym)
{
    // The session lasts as long as the connection that made it: the test's own.
    if (m_remoteDesktopSession.isEmpty()) {
        // CreateSession returns the session's object path, and Start must succeed before the path
        // is kept, so a failed attempt is tried again on the next call.
        const QDBusMessage created
            = sessionBus().call(QDBusMessage::createMethodCall(RemoteDesktopService,
                                    QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                    RemoteDesktopService, QStringLiteral("CreateSession")),
                QDBus::Block, CallLimitMs);
        if (isError(created) || created.arguments().isEmpty())
            return false;
        const QString path = created.arguments().front().value<QDBusObjectPath>().path();
        const QDBusMessage started = sessionBus().call(
            QDBusMessage::createMethodCall(RemoteDesktopService, path,
                RemoteDesktopService + QStringLiteral(".Session"), QStringLiteral("Start")),
            QDBus::Block, CallLimitMs);
        if (isError(started))
            return false;
        m_remoteDesktopSession = path;
    }
    // Press, then release; any failing call returns false, possibly after the press alone.
    for (const bool pressed : { true, false }) {
        QDBusMessage key = QDBusMessage::createMethodCall(RemoteDesktopService,
            m_remoteDesktopSession, RemoteDesktopService + QStringLiteral(".Session"),
            QStringLiteral("NotifyKeyboardKeysym"));
        key << keysym << pressed;
        if (isError(sessionBus().call(key, QDBus::Block, CallLimitMs)))
            return false;
    }
    return true;
}
