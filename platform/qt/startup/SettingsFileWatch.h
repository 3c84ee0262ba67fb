#pragma once

#include <QFileSystemWatcher>
#include <QString>
#include <functional>

namespace canvasfall {

// Calls back when the settings file changes. Every writer replaces the file as a whole, which
// ends a watch on the file itself, so its folder is watched too and the file watched again
// whenever it is back.
class SettingsFileWatch {
public:
    SettingsFileWatch(const QString& filePath, std::function<void()> changed);

private:
    void noticed();

    QString m_filePath;
    std::function<void()> m_changed;
    QFileSystemWatcher m_watcher;
};

} // namespace canvasfall
