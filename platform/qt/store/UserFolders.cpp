/*
 * Works out the settings file and the user's and installed data folders from environment
 * variables. Absent or relative XDG values fall back to the usual folders under home, and the
 * installed folder falls back to the built-in share folder. Both data folders are made absolute
 * and cleaned before DataFolder gets them.
 */
#include "UserFolders.h"

#include "PathBytes.h"

#include <QDir>

#ifndef CANVASFALL_INSTALLED_SHARE_DIR
// The build may define this to point at its own install location.
#define CANVASFALL_INSTALLED_SHARE_DIR "/usr/share/canvasfall"
#endif

namespace canvasfall {

namespace {

// An XDG base folder: the variable's value when it is an absolute path, else the fallback under
// the home folder.
QString baseFolder(const char* variable, const QString& fallbackUnderHome)
{
    QString base = qEnvironmentVariable(variable);
    // For example, XDG_CONFIG_HOME="cfg" is ignored and ~/.config is used instead.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + u'/' + fallbackUnderHome;
    return base;
}

std::filesystem::path cleanAbsolute(const QString& folder)
{
    // A relative folder resolves against the working directory: "data/../pics" run from /home/a
    // gives /home/a/pics.
    return PathBytes::toPath(QDir::cleanPath(QDir(folder).absolutePath()));
}

} // namespace

std::filesystem::path UserFolders::settingsFile()
{
    return PathBytes::toPath(baseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"))
        + QStringLiteral("/Canvasfall/Canvasfall.ini"));
}

DataFolder UserFolders::dataFolder(StoreFiles& files)
{
    // Unlike the XDG values, this one may be relative.
    QString user = qEnvironmentVariable("CANVASFALL_DATA_DIR");
    if (user.isEmpty())
        user = baseFolder("XDG_DATA_HOME", QStringLiteral(".local/share"))
            + QStringLiteral("/Canvasfall");
    QString shared = qEnvironmentVariable("CANVASFALL_SHARE_DIR");
    if (shared.isEmpty())
        shared = QStringLiteral(CANVASFALL_INSTALLED_SHARE_DIR);
    return DataFolder(files, cleanAbsolute(user), cleanAbsolute(shared));
}

} // namespace canvasfall
