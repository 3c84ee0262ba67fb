#pragma once

#include "TestUser.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A sway compositor of a test's own: headless, one output of OutputSize, no input devices and
// software rendering, in a private runtime folder, so tests running side by side never meet.
//
// sway refuses to run as root. When the test runs as root (as CI does), the compositor and every
// client run as the ordinary user TestUser, created on first use; otherwise as the caller. The
// clients see a clean environment (no caller's QT_QPA_PLATFORM, LANG or TZ) that talks to this
// compositor only. Everything started here ends with the object.
class HeadlessSway {
public:
    static constexpr QSize OutputSize { 1280, 800 };
    static constexpr const char* TestUser = canvasfall::TestUserName;

    HeadlessSway();
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    bool isRunning() const { return !m_waylandDisplay.isEmpty(); }
    // Why the compositor did not start; empty when it runs.
    const QString& failure() const { return m_failure; }

    // A folder for the clients' files (settings, pictures), readable by their user.
    QString filePath(const QString& name) const;
    // A copy of program in the private folder: the build folder may lie where the test's user
    // cannot read (under root's home).
    QString installProgram(const QString& program);

    // Starts program as a client of this compositor, with environment added to the clean one.
    // Its output goes to the test's error output, tagged with the program's name.
    QProcess& start(const QString& program, const QStringList& arguments,
        const QMap<QString, QString>& environment = {});
    // Runs a program (grim, wtype, swaymsg...) to its end; its exit code, -1 when it failed or
    // did not end in time. output receives what it wrote, the error output after the standard.
    int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr,
        const QMap<QString, QString>& environment = {});

    // Adds a second headless output of size, right of the first; false when sway refused.
    bool addOutput(QSize size);

    // An output as it is on screen now (the first when none is named); a null image when grim
    // failed.
    QImage screenshot(const QString& output = {});
    // Presses and releases a key through a virtual keyboard, twice (xkb names: "Escape", "s").
    bool pressKey(const QString& keyName);
    // sway's window tree (swaymsg -t get_tree).
    QJsonDocument tree();
    // The clients' windows in the tree, depth first, each as sway describes it (app_id, rect,
    // fullscreen_mode, focused...).
    QList<QJsonObject> windows();

private:
    QStringList clientCommand(const QString& program, const QStringList& arguments,
        const QMap<QString, QString>& environment) const;
    void handFilesToUser() const;
    void stop(QProcess& process);

    QTemporaryDir m_folder;
    bool m_asOtherUser = false;
    QString m_failure;
    QString m_waylandDisplay;
    QString m_swaySocket;
    std::unique_ptr<QProcess> m_sway;
    std::vector<std::unique_ptr<QProcess>> m_clients;
};
