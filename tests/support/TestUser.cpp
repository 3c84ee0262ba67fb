/*
 * Finds or creates the test user with useradd, and changes the owner of a folder and everything
 * under it to that user.
 */
#include "TestUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <unistd.h>

namespace canvasfall {

const passwd* testUser()
{
    // Returns the existing user without running useradd.
    if (const passwd* user = getpwnam(TestUserName))
        return user;
    // Two test programs may try at once; whichever loses finds the user made by the other.
    QProcess::execute(QStringLiteral("useradd"),
        { QStringLiteral("--system"), QStringLiteral("--user-group"),
            QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"),
            QStringLiteral("/nonexistent"), QStringLiteral("--shell"),
            QStringLiteral("/usr/sbin/nologin"), QLatin1String(TestUserName) });
    return getpwnam(TestUserName);
}

void handTreeToUser(const QString& path, const passwd& user)
{
    // The first chown that fails stops the walk below that entry.
    if (chown(QFile::encodeName(path).constData(), user.pw_uid, user.pw_gid) != 0)
        return;
    // Links to folders are not descended into; only real folders are walked.
    if (!QFileInfo(path).isDir() || QFileInfo(path).isSymLink())
        return;
    const QDir folder(path);
    for (const QString& name :
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        handTreeToUser(folder.filePath(name), user);
}

} // namespace canvasfall
