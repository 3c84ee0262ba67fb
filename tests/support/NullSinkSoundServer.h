#pragma once

#include "DesktopUser.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// A sound server of a test's own: PipeWire with its PulseAudio service and its session manager,
// as a desktop runs it, on a private runtime folder and session bus, with a null sink as the
// default device, so a test hears what a program plays without a sound card. It runs as the
// ordinary test user (PipeWire, like the desktops, is not run as root) and ends with the object.
class NullSinkSoundServer {
public:
    static constexpr const char* SinkName = "canvasfall_test_sink";

    NullSinkSoundServer();
    ~NullSinkSoundServer();
    NullSinkSoundServer(const NullSinkSoundServer&) = delete;
    NullSinkSoundServer& operator=(const NullSinkSoundServer&) = delete;

    bool isRunning() const { return m_failure.isEmpty(); }
    // Why the server did not start; empty when it runs.
    const QString& failure() const { return m_failure; }

    // For PULSE_SERVER: the server's PulseAudio socket.
    QString pulseServer() const;

    // Runs a PulseAudio client (pactl, parec) against the server until it ends; its exit code,
    // -1 when it did not run or end in time. output receives what it wrote.
    int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);

    // Starts a PulseAudio client against the server, left running.
    void start(QProcess& process, const QString& program, const QStringList& arguments) const;

private:
    DesktopUser m_user;
    QProcess m_session;
    QString m_failure;
};
