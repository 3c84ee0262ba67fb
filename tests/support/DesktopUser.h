#pragma once

#include "TestUser.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The ordinary user that a desktop of a test runs as: compositors and XScreenSaver's daemon
// refuse to run as root. When the test runs as root (as CI does) that is the user TestUser,
// created on first use; otherwise the caller. A private folder of the user's own holds a runtime
// folder (mode 0700), a home and a bin folder for copies of the programs under test, since the
// build folder may lie where that user cannot read (under root's home).
class DesktopUser {
public:
    static constexpr const char* TestUser = canvasfall::TestUserName;

    DesktopUser();
    DesktopUser(const DesktopUser&) = delete;
    DesktopUser& operator=(const DesktopUser&) = delete;

    // Why the user or its folder could not be made; empty when all is in place.
    const QString& failure() const { return m_failure; }

    // A path in the private folder ("runtime", "home/...", "bin/...").
    QString filePath(const QString& name) const;
    // A copy of program in the private bin folder, for the user to run.
    QString installProgram(const QString& program);
    // Makes everything in the private folder the user's, after the test wrote files there.
    void handFilesToUser() const;

    // The command that runs program as the user with only environment (and PATH, HOME and
    // XDG_RUNTIME_DIR pointing into the private folder, unless environment says otherwise).
    QStringList command(const QString& program, const QStringList& arguments,
        const QMap<QString, QString>& environment = {}) const;

private:
    QTemporaryDir m_folder;
    bool m_asOtherUser = false;
    QString m_failure;
};
