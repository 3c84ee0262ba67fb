#pragma once

#include "platform/qt/store/PathBytes.h"
#include "screensaver/PictureFolders.h"

#include <QSemaphore>
#include <QString>
#include <atomic>
#include <filesystem>
#include <memory>

namespace canvasfall {

// A folder whose listing waits until the test lets it go, as one on a sleeping network disk or a
// stalled file system does. The walk's thread owns it with the window, and may outlive both.
class StalledFolder {
public:
    static std::shared_ptr<StalledFolder> at(const QString& path)
    {
        auto folder = std::make_shared<StalledFolder>();
        folder->m_path = PathBytes::toPath(path);
        return folder;
    }

    // Lists folders as the system does, the stalled one once the test lets it go.
    static PictureFolders::Listing listing(std::shared_ptr<StalledFolder> stalled)
    {
        return [stalled](const std::filesystem::path& folder, std::error_code& error) {
            if (folder == stalled->m_path) {
                stalled->m_waiting = true;
                // Bounded, so that a run that waited for the walk fails here instead of hanging.
                stalled->m_letGo.tryAcquire(1, 60000);
                stalled->m_waiting = false;
            }
            return PictureFolders::listFolder(folder, error);
        };
    }

    bool waiting() const { return m_waiting; }
    void letGo() { m_letGo.release(); }

private:
    std::filesystem::path m_path;
    QSemaphore m_letGo;
    std::atomic<bool> m_waiting = false;
};

} // namespace canvasfall
