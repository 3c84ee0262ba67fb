/*
 * Brings up PipeWire, its session manager and its PulseAudio service under dbus-run-session as the
 * test user, waits until pactl gets an answer, then loads a null sink and makes it the default.
 * Each failing step sets m_failure and stops the rest. Clients reach the server only through the
 * PULSE_SERVER variable that start sets, and run uses start too. The destructor signals the
 * session's whole process group.
 */
#include "NullSinkSoundServer.h"

#include "WaitFor.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>
#include <unistd.h>

NullSinkSoundServer::NullSinkSoundServer()
{
    if (!m_user.failure().isEmpty()) {
        m_failure = m_user.failure();
        return;
    }
    // Looks up each tool on the caller's PATH first, so a missing package fails with its name
    // instead of running into a timeout.
    for (const char* program :
        { "pipewire", "pipewire-pulse", "wireplumber", "dbus-run-session", "pactl" }) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty()) {
            m_failure = QStringLiteral("%1 is not installed (scripts/install-deps.sh test)")
                            .arg(QLatin1String(program));
            return;
        }
    }
    // In a process group of its own, so that the three daemons end together with it.
    m_session.setChildProcessModifier([] { setsid(); });
    m_session.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_session.setStandardOutputFile(QProcess::nullDevice());
    // pipewire gets 0.3 seconds before the other two start. "wait" keeps sh, and with it
    // m_session, alive while any daemon runs.
    const QStringList command = m_user.command(QStringLiteral("dbus-run-session"),
        { QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("pipewire & sleep 0.3; wireplumber & pipewire-pulse & wait") },
        { { QStringLiteral("PIPEWIRE_LOG_LEVEL"), QStringLiteral("0") },
            { QStringLiteral("WIREPLUMBER_DEBUG"), QStringLiteral("0") } });
    m_session.start(command.front(), command.mid(1));
    if (!m_session.waitForStarted()) {
        m_failure
            = QStringLiteral("PipeWire could not be started: %1").arg(m_session.errorString());
        return;
    }
    const QString socket = m_user.filePath(QStringLiteral("runtime/pulse/native"));
    // Two waits of 15 seconds each: first the socket file, then a successful "pactl info", since
    // the file existing does not yet mean the service answers.
    if (!canvasfall::waitFor([&] { return QFileInfo::exists(socket); }, 15000)
        || !canvasfall::waitFor(
            [&] { return run(QStringLiteral("pactl"), { QStringLiteral("info") }) == 0; }, 15000)) {
        m_failure
            = QStringLiteral("PipeWire's PulseAudio service did not answer on %1").arg(socket);
        return;
    }
    // set-default-sink runs only after load-module succeeded.
    if (run(QStringLiteral("pactl"),
            { QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                QStringLiteral("sink_name=%1").arg(QLatin1String(SinkName)) })
            != 0
        || run(QStringLiteral("pactl"),
               { QStringLiteral("set-default-sink"), QLatin1String(SinkName) })
            != 0)
        m_failure = QStringLiteral("the sound server refused a null sink");
}

// TERM first; the group is killed only if it is still running five seconds later.
NullSinkSoundServer::~NullSinkSoundServer()
{
    if (m_session.state() == QProcess::NotRunning)
        return;
    kill(-pid_t(m_session.processId()), SIGTERM);
    if (!m_session.waitForFinished(5000)) {
        kill(-pid_t(m_session.processId()), SIGKILL);
        m_session.waitForFinished(5000);
    }
}

QString NullSinkSoundServer::pulseServer() const
{
    return QStringLiteral("unix:") + m_user.filePath(QStringLiteral("runtime/pulse/native"));
}

// Unlike HeadlessSway, the caller's full environment is kept and the program runs as the caller;
// only PULSE_SERVER is added.
void NullSinkSoundServer::start(
    QProcess& process, const QString& program, const QStringList& arguments) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), pulseServer());
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
}

// The channels are merged, so output interleaves as written. On timeout only this process is
// killed, not a group.
int NullSinkSoundServer::run(
    const QString& program, const QStringList& arguments, QByteArray* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    start(process, program, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
