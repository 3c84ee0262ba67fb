/*
 * Starts a sway compositor inside a temporary folder that holds runtime, home and bin subfolders,
 * waits until its Wayland and IPC sockets appear, and then runs clients and helper tools against
 * it. Every command goes through clientCommand, sway's own included. clientCommand builds an "env
 * -i" line from a fixed environment plus the display and socket once they are known, and adds a
 * runuser prefix when the test runs as root. handFilesToUser runs before each launch so that the
 * other user owns what the test wrote. Clients from start stay in m_clients until the destructor
 * kills their process groups, and helpers go through run with a time limit.
 */
#include "HeadlessSway.h"

#include "TestUser.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both limits are in milliseconds: 20 seconds for sway to open its sockets, and 20 seconds for
// each helper that run waits for.
constexpr int StartLimitMs = 20000;
constexpr int HelperLimitMs = 20000;

// The variables that a sanitizer build needs in every process it starts.
constexpr const char* PassedOn[] = { "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" };

// A process and everything it started: each client leads a process group of its own.
void endGroup(QProcess& process, int signalNumber)
{
    // A processId of 0 would turn the negated pid into kill(0, ...), which signals the caller's
    // own group; the negative pid reaches the group that setsid made the child lead, so its
    // descendants get the signal too.
    if (process.state() != QProcess::NotRunning && process.processId() > 0)
        ::kill(-static_cast<pid_t>(process.processId()), signalNumber);
}

// Walks the tree in pre-order: a node counts as a window when its type is "con" and it carries
// app_id, and it is appended before its own children are visited.
void collectWindows(const QJsonObject& node, QList<QJsonObject>& windows)
{
    if (node.value(QStringLiteral("type")).toString() == QLatin1String("con")
        && node.contains(QStringLiteral("app_id")))
        windows.append(node);
    // Tiled children are visited before floating ones, so tiled windows come first among siblings.
    for (const char* children : { "nodes", "floating_nodes" }) {
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
            collectWindows(child.toObject(), windows);
    }
}

} // namespace

// Each failing step sets m_failure and returns early, which leaves m_waylandDisplay empty so
// isRunning reports false.
HeadlessSway::HeadlessSway()
{
    if (!m_folder.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return;
    }
    QDir(m_folder.path()).mkpath(QStringLiteral("runtime"));
    QDir(m_folder.path()).mkpath(QStringLiteral("home"));
    QDir(m_folder.path()).mkpath(QStringLiteral("bin"));
    // The XDG base directory rules expect a runtime folder that only its owner can enter;
    // handFilesToUser later gives that owner role to the test user when running as root.
    chmod(QFile::encodeName(m_folder.filePath(QStringLiteral("runtime"))).constData(), 0700);

    // Under root the user is found or created before any file is handed over, and from then on
    // every command gains the runuser prefix.
    if (geteuid() == 0) {
        if (!canvasfall::testUser()) {
            m_failure = QStringLiteral("could not create the user %1").arg(TestUser);
            return;
        }
        m_asOtherUser = true;
    }

    QFile config(m_folder.filePath(QStringLiteral("sway.config")));
    if (!config.open(QIODevice::WriteOnly)) {
        m_failure = config.errorString();
        return;
    }
    // With OutputSize 1280x800 this writes "output HEADLESS-1 resolution 1280x800".
    config.write(QStringLiteral("output HEADLESS-1 resolution %1x%2\n")
                     .arg(OutputSize.width())
                     .arg(OutputSize.height())
                     .toUtf8());
    config.close();
    // Must come after the config is written and the runtime folder is locked to 0700, or the test
    // user could neither read the config nor enter the runtime folder.
    handFilesToUser();

    const QString log = m_folder.filePath(QStringLiteral("sway.log"));
    m_sway = std::make_unique<QProcess>();
    // setsid makes sway lead a process group of its own, which endGroup relies on.
    m_sway->setChildProcessModifier([] { setsid(); });
    m_sway->setStandardOutputFile(log);
    m_sway->setStandardErrorFile(log);
    // At this point the display and socket are still unknown, so sway gets only the base
    // environment plus a headless backend, no input devices and software rendering.
    const QStringList command
        = clientCommand(QStringLiteral("sway"), { QStringLiteral("-c"), config.fileName() },
            { { QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless") },
                { QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1") },
                { QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman") } });
    m_sway->start(command.front(), command.mid(1));

    // sway names its sockets itself; they appear in the private runtime folder once it listens.
    const QDir runtime(m_folder.filePath(QStringLiteral("runtime")));
    QDeadlineTimer deadline(StartLimitMs);
    // Polls about every 50 ms; waitForFinished doubles as the sleep and returns early if sway
    // exits, which also ends the loop.
    while (!deadline.hasExpired() && m_sway->state() != QProcess::NotRunning) {
        // QDir lists sockets only under System; the pattern keeps names such as "wayland-1" and
        // drops lock files such as "wayland-1.lock".
        const QStringList displays
            = runtime.entryList({ QStringLiteral("wayland-*") }, QDir::System | QDir::Files)
                  .filter(QRegularExpression(QStringLiteral("^wayland-\\d+$")));
        const QStringList sockets
            = runtime.entryList({ QStringLiteral("sway-ipc.*.sock") }, QDir::System | QDir::Files);
        if (!displays.isEmpty() && !sockets.isEmpty()) {
            // Only the name is kept, since WAYLAND_DISPLAY is resolved relative to
            // XDG_RUNTIME_DIR; SWAYSOCK needs the full path.
            m_waylandDisplay = displays.front();
            m_swaySocket = runtime.filePath(sockets.front());
            return;
        }
        m_sway->waitForFinished(50);
    }
    // Reached on timeout or when sway exits; sway's whole log becomes the failure text.
    QFile logFile(log);
    logFile.open(QIODevice::ReadOnly);
    m_failure = QStringLiteral("sway did not start: %1").arg(QString::fromUtf8(logFile.readAll()));
}

// Clients are killed outright first; sway then gets SIGTERM and five seconds before its group is
// killed too.
HeadlessSway::~HeadlessSway()
{
    for (auto& client : m_clients)
        stop(*client);
    if (m_sway) {
        endGroup(*m_sway, SIGTERM);
        if (!m_sway->waitForFinished(5000))
            stop(*m_sway);
    }
}

// Paths under the home subfolder, which clientCommand sets as the clients' HOME.
QString HeadlessSway::filePath(const QString& name) const
{
    return m_folder.filePath(QStringLiteral("home/") + name);
}

// QFile::copy does not overwrite, so any earlier copy is removed first. Neither result is checked,
// and the path is returned regardless.
QString HeadlessSway::installProgram(const QString& program)
{
    const QString copy = m_folder.filePath(QStringLiteral("bin/") + QFileInfo(program).fileName());
    QFile::remove(copy);
    QFile::copy(program, copy);
    return copy;
}

// QMap keeps one value per key, so each later insert wins: the caller's environment overrides the
// sanitizer variables, which override the defaults. The pairs come out sorted by key, e.g. "env -i
// HOME=... LANG=C.UTF-8 PATH=... ... grim -o HEADLESS-1".
QStringList HeadlessSway::clientCommand(const QString& program, const QStringList& arguments,
    const QMap<QString, QString>& environment) const
{
    QMap<QString, QString> variables {
        { QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin") },
        { QStringLiteral("HOME"), m_folder.filePath(QStringLiteral("home")) },
        { QStringLiteral("XDG_RUNTIME_DIR"), m_folder.filePath(QStringLiteral("runtime")) },
        { QStringLiteral("LANG"), QStringLiteral("C.UTF-8") },
        { QStringLiteral("TZ"), QStringLiteral("UTC") },
        { QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland") },
    };
    if (!m_waylandDisplay.isEmpty())
        variables.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    if (!m_swaySocket.isEmpty())
        variables.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    for (const char* name : PassedOn) {
        if (qEnvironmentVariableIsSet(name))
            variables.insert(QLatin1String(name), qEnvironmentVariable(name));
    }
    for (auto it = environment.begin(); it != environment.end(); ++it)
        variables.insert(it.key(), it.value());

    QStringList command;
    if (m_asOtherUser)
        command << QStringLiteral("runuser") << QStringLiteral("-u") << QLatin1String(TestUser)
                << QStringLiteral("--");
    // "env -i" drops whatever the caller or runuser passed, so the child sees only the variables
    // listed here.
    command << QStringLiteral("env") << QStringLiteral("-i");
    for (auto it = variables.begin(); it != variables.end(); ++it)
        command << it.key() + u'=' + it.value();
    command << program << arguments;
    return command;
}

// Re-walks the whole temporary folder on every call, so files the test wrote since the last call
// are handed over too; it does nothing when getpwnam finds no user.
void HeadlessSway::handFilesToUser() const
{
    if (!m_asOtherUser)
        return;
    if (const passwd* user = getpwnam(TestUser))
        canvasfall::handTreeToUser(m_folder.path(), *user);
}

// Output is forwarded to the test's own channels. The returned reference stays valid while the
// object lives, because the vector holds pointers and growing it never moves a QProcess.
QProcess& HeadlessSway::start(
    const QString& program, const QStringList& arguments, const QMap<QString, QString>& environment)
{
    handFilesToUser();
    auto process = std::make_unique<QProcess>();
    process->setChildProcessModifier([] { setsid(); });
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const QStringList command = clientCommand(program, arguments, environment);
    process->start(command.front(), command.mid(1));
    process->waitForStarted();
    m_clients.push_back(std::move(process));
    return *m_clients.back();
}

// A program that fails to start, runs past the limit or crashes yields -1; after a timeout its
// whole group is killed. output gets all of standard output followed by all of the error output,
// not interleaved.
int HeadlessSway::run(const QString& program, const QStringList& arguments, QByteArray* output,
    const QMap<QString, QString>& environment)
{
    handFilesToUser();
    QProcess process;
    process.setChildProcessModifier([] { setsid(); });
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const QStringList command = clientCommand(program, arguments, environment);
    process.start(command.front(), command.mid(1));
    if (!process.waitForFinished(HelperLimitMs)) {
        stop(process);
        return -1;
    }
    if (output)
        *output = process.readAllStandardOutput() + process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// The second command runs only when the first succeeded. For a size of 800x600 it sends "output
// HEADLESS-2 resolution 800x600 position 1280 0", placing the new output right after the first
// output's width.
bool HeadlessSway::addOutput(QSize size)
{
    const QString swaymsg = QStringLiteral("swaymsg");
    return run(swaymsg, { QStringLiteral("create_output") }) == 0
        && run(swaymsg,
               { QStringLiteral("output HEADLESS-2 resolution %1x%2 position %3 0")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(OutputSize.width()) })
        == 0;
}

// The old file is removed first so that a failed grim can never hand back an earlier shot; the
// result is converted to RGB32 so callers compare pixels in one format.
QImage HeadlessSway::screenshot(const QString& output)
{
    const QString shot = m_folder.filePath(QStringLiteral("runtime/screenshot.png"));
    QFile::remove(shot);
    QStringList arguments;
    arguments << QStringLiteral("-o") << (output.isEmpty() ? QStringLiteral("HEADLESS-1") : output)
              << shot;
    if (run(QStringLiteral("grim"), arguments) != 0)
        return {};
    return QImage(shot).convertToFormat(QImage::Format_RGB32);
}

bool HeadlessSway::pressKey(const QString& keyName)
{
    // Each wtype makes a virtual keyboard of its own, whose first key may reach the client as a
    // release alone, before the client has the keyboard's keymap: the key goes twice, so that
    // the second comes as a press from a keyboard the client knows.
    return run(QStringLiteral("wtype"),
               { QStringLiteral("-k"), keyName, QStringLiteral("-k"), keyName })
        == 0;
}

// A nonzero exit gives a null document, and so does output that is not JSON.
QJsonDocument HeadlessSway::tree()
{
    QByteArray output;
    if (run(QStringLiteral("swaymsg"), { QStringLiteral("-t"), QStringLiteral("get_tree") },
            &output)
        != 0)
        return {};
    return QJsonDocument::fromJson(output);
}

// When the tree is null, object() is empty and the list stays empty.
QList<QJsonObject> HeadlessSway::windows()
{
    QList<QJsonObject> found;
    collectWindows(tree().object(), found);
    return found;
}

// Kills the whole group and waits up to five seconds.
void HeadlessSway::stop(QProcess& process)
{
    endGroup(process, SIGKILL);
    process.waitForFinished(5000);
}
