/*
 * Prepares a private folder for an ordinary user to run programs from, and builds the command
 * lines that run them as that user. The constructor opens the top folder to others, makes runtime,
 * home and bin inside it and, when running as root, switches to the test user and gives them the
 * whole tree. installProgram and handFilesToUser give new files to that user again, because root
 * creates files that the user cannot otherwise use. command starts every program from an empty
 * environment plus a fixed set of variables.
 */
#include "DesktopUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The variables that a sanitizer build needs in every process it starts.
constexpr const char* PassedOn[] = { "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" };

} // namespace

DesktopUser::DesktopUser()
{
    if (!m_folder.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return;
    }
    // QTemporaryDir makes the folder for its owner alone; the user must reach into it.
    chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
    for (const char* name : { "runtime", "home", "bin" })
        QDir(m_folder.path()).mkpath(QLatin1String(name));
    // XDG_RUNTIME_DIR must be private to its user, hence 0700.
    chmod(QFile::encodeName(filePath(QStringLiteral("runtime"))).constData(), 0700);
    // Only root can run programs as someone else; otherwise the caller is the user and keeps its
    // files.
    if (geteuid() == 0) {
        if (!canvasfall::testUser()) {
            m_failure = QStringLiteral("could not create the user %1").arg(TestUser);
            return;
        }
        m_asOtherUser = true;
    }
    handFilesToUser();
}

QString DesktopUser::filePath(const QString& name) const
{
    return m_folder.filePath(name);
}

QString DesktopUser::installProgram(const QString& program)
{
    const QString copy = filePath(QStringLiteral("bin/") + QFileInfo(program).fileName());
    // QFile::copy does not overwrite, so the old copy is removed first.
    QFile::remove(copy);
    QFile::copy(program, copy);
    handFilesToUser();
    return copy;
}

void DesktopUser::handFilesToUser() const
{
    if (!m_asOtherUser)
        return;
    if (const passwd* user = canvasfall::testUser())
        canvasfall::handTreeToUser(m_folder.path(), *user);
}

QStringList DesktopUser::command(const QString& program, const QStringList& arguments,
    const QMap<QString, QString>& environment) const
{
    // Later inserts replace earlier ones: the defaults first, then the sanitizer variables, then
    // the caller's environment, which wins.
    QMap<QString, QString> variables {
        { QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin") },
        { QStringLiteral("HOME"), filePath(QStringLiteral("home")) },
        { QStringLiteral("XDG_RUNTIME_DIR"), filePath(QStringLiteral("runtime")) },
        { QStringLiteral("LANG"), QStringLiteral("C.UTF-8") },
    };
    for (const char* name : PassedOn) {
        if (qEnvironmentVariableIsSet(name))
            variables.insert(QLatin1String(name), qEnvironmentVariable(name));
    }
    for (auto it = environment.begin(); it != environment.end(); ++it)
        variables.insert(it.key(), it.value());
    QStringList result;
    if (m_asOtherUser)
        result << QStringLiteral("runuser") << QStringLiteral("-u") << QLatin1String(TestUser)
               << QStringLiteral("--");
    // env -i drops everything inherited, e.g. as root: runuser -u TestUser -- env -i HOME=...
    // LANG=C.UTF-8 PATH=... XDG_RUNTIME_DIR=... program arguments, with variables in key order.
    result << QStringLiteral("env") << QStringLiteral("-i");
    for (auto it = variables.begin(); it != variables.end(); ++it)
        result << it.key() + u'=' + it.value();
    result << program << arguments;
    return result;
}
