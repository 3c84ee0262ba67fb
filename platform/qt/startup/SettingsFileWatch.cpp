/*
 * Watches the settings file and its folder, creating the folder if it is missing, and forwards
 * every change either reports to the callback. noticed adds the file back to the watch whenever it
 * exists but is no longer watched.
 */
#include "SettingsFileWatch.h"

#include <QDir>
#include <QFileInfo>

namespace canvasfall {

SettingsFileWatch::SettingsFileWatch(const QString& filePath, std::function<void()> changed)
    : m_filePath(filePath)
    , m_changed(std::move(changed))
{
    const QString folder = QFileInfo(filePath).absolutePath();
    QDir().mkpath(folder);
    m_watcher.addPath(folder);
    // A file that is not there yet is added by noticed once the folder reports it.
    if (QFileInfo::exists(filePath))
        m_watcher.addPath(filePath);
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, [this] { noticed(); });
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, [this] { noticed(); });
}

void SettingsFileWatch::noticed()
{
    if (QFileInfo::exists(m_filePath) && !m_watcher.files().contains(m_filePath))
        m_watcher.addPath(m_filePath);
    m_changed();
}

} // namespace canvasfall
