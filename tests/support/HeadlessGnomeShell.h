#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QMap>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

// A GNOME Shell of a test's own: gnome-shell headless as a Wayland compositor with one virtual
// monitor of MonitorSize and no X11, on a session bus of its own, in a private runtime folder, so
// tests running side by side never meet. The shell aborts without a system bus (its login manager
// proxy), and an empty one is all it takes: what it asks there (logind, accounts, network) it
// finds missing and logs.
//
// The shell refuses to run as root. When the test runs as root (as CI does), the buses, the
// shell and every client run as the ordinary user TestUserName, and the session bus lets the
// test's own process in too (sessionBus()). The clients see a clean environment that talks to
// this shell only. Everything started here ends with the object.
class HeadlessGnomeShell {
public:
    static constexpr QSize MonitorSize { 1280, 800 };

    HeadlessGnomeShell();
    ~HeadlessGnomeShell();
    HeadlessGnomeShell(const HeadlessGnomeShell&) = delete;
    HeadlessGnomeShell& operator=(const HeadlessGnomeShell&) = delete;

    // True once the shell serves its Wayland display and its name on the session bus.
    bool isRunning() const { return !m_waylandDisplay.isEmpty(); }
    // Why the shell did not start; empty when it runs.
    const QString& failure() const { return m_failure; }

    // A folder for the clients' files (settings, pictures), readable by their user.
    QString filePath(const QString& name) const;
    // A copy of program in the private folder: the build folder may lie where the test's user
    // cannot read (under root's home).
    QString installProgram(const QString& program);

    // Starts program as a client of this shell, with environment added to the clean one. Its
    // output goes to the test's error output.
    QProcess& start(const QString& program, const QStringList& arguments,
        const QMap<QString, QString>& environment = {});

    // The shell's session bus, as the test's process reaches it.
    QDBusConnection sessionBus() const;
    // org.gnome.Shell's OverviewActive: whether the Activities overview is open; nothing when the
    // shell did not answer.
    std::optional<bool> overviewActive() const;
    // Presses and releases a key (an X keysym, such as 0xff1b for Escape) through a virtual
    // keyboard of org.gnome.Mutter.RemoteDesktop, made on first use. Its very first key arrives
    // as a release only: a test sends until what it waits for has happened.
    bool pressKey(quint32 keysym);

private:
    QStringList clientCommand(const QString& program, const QStringList& arguments,
        const QMap<QString, QString>& environment) const;
    void handFilesToUser() const;
    // Starts a dbus-daemon from the configuration written to configName; its address, or empty
    // with m_failure set.
    QString startBus(const QString& configName, const QString& socketName, bool withServices);
    void startShell();
    QString logTail() const;

    QTemporaryDir m_folder;
    bool m_asOtherUser = false;
    struct {
        uid_t uid = 0;
        gid_t gid = 0;
    } m_user;
    QString m_failure;
    QString m_sessionAddress;
    QString m_systemAddress;
    QString m_waylandDisplay;
    QString m_connectionName;
    QString m_remoteDesktopSession;
    std::vector<std::unique_ptr<QProcess>> m_buses;
    std::unique_ptr<QProcess> m_shell;
    std::vector<std::unique_ptr<QProcess>> m_clients;
};
