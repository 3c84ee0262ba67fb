#include "DataFolder.h"

#include "PictureListFile.h"

#include <QDir>

#ifndef CANVASFALL_INSTALLED_SHARE_DIR
#define CANVASFALL_INSTALLED_SHARE_DIR "/usr/share/canvasfall"
#endif

namespace canvasfall {

namespace {

QString withSeparator(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

DataFolder::DataFolder(QString userFolder, QString sharedFolder)
    : m_userFolder(withSeparator(std::move(userFolder)))
    , m_sharedFolder(withSeparator(std::move(sharedFolder)))
{
}

DataFolder DataFolder::fromEnvironment()
{
    QString user = qEnvironmentVariable("CANVASFALL_DATA_DIR");
    if (user.isEmpty()) {
        QString base = qEnvironmentVariable("XDG_DATA_HOME");
        if (base.isEmpty() || QDir::isRelativePath(base))
            base = QDir::homePath() + QStringLiteral("/.local/share");
        user = base + QStringLiteral("/Canvasfall");
    }
    QString shared = qEnvironmentVariable("CANVASFALL_SHARE_DIR");
    if (shared.isEmpty())
        shared = QStringLiteral(CANVASFALL_INSTALLED_SHARE_DIR);
    return DataFolder(
        QDir::cleanPath(QDir(user).absolutePath()), QDir::cleanPath(QDir(shared).absolutePath()));
}

QString DataFolder::listFile() const
{
    return m_userFolder + QStringLiteral("List.txt");
}

QString DataFolder::defaultPicture() const
{
    return resolve(QStringLiteral("default.jpg"));
}

QString DataFolder::previewPicture() const
{
    return resolve(QStringLiteral("preview.png"));
}

QString DataFolder::songFile(int song) const
{
    return resolve(QStringLiteral("%1.mid").arg(song));
}

QString DataFolder::resolve(const QString& fileName) const
{
    const QString user = m_userFolder + fileName;
    if (FileExists(user))
        return user;
    const QString shared = m_sharedFolder + fileName;
    if (!m_sharedFolder.isEmpty() && FileExists(shared))
        return shared;
    return user;
}

} // namespace canvasfall
