#include "PictureListWalker.h"

#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

namespace canvasfall::win32 {

// What the walk's thread and the walker share. The window is cleared, under the lock, when the
// walker goes: from then on nothing is posted.
struct PictureListWalker::Shared {
    std::mutex mutex;
    HWND window = nullptr; // guarded by mutex
    UINT message = 0;
    std::vector<Found> found; // guarded by mutex
    std::stop_source stop;

    void post(Found what)
    {
        const std::lock_guard lock(mutex);
        if (window == nullptr)
            return;
        found.push_back(std::move(what));
        PostMessageW(window, message, 0, 0);
    }
};

PictureListWalker::PictureListWalker(UINT foundMessage)
    : m_foundMessage(foundMessage)
    , m_shared(std::make_shared<Shared>())
{
}

PictureListWalker::~PictureListWalker()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->window = nullptr;
    m_shared->stop.request_stop();
}

void PictureListWalker::start(HWND window, std::vector<std::string> entries, PictureFolders folders)
{
    m_walking = true;
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->window = window;
        m_shared->message = m_foundMessage;
    }
    // Detached: the run may end, and the process with it, while the walk waits on a disk.
    std::thread([shared = m_shared, entries = std::move(entries), folders = std::move(folders)] {
        const std::stop_token stop = shared->stop.get_token();
        ListedPictures::Result all
            = ListedPictures::expand(entries, folders, stop, [&](std::vector<std::string> files) {
                  shared->post({ { std::move(files), {} }, false });
              });
        if (!stop.stop_requested())
            shared->post({ std::move(all), true });
    }).detach();
}

std::vector<PictureListWalker::Found> PictureListWalker::takeFound()
{
    std::vector<Found> found;
    {
        const std::lock_guard lock(m_shared->mutex);
        found = std::exchange(m_shared->found, {});
    }
    for (const Found& each : found) {
        if (each.complete)
            m_walking = false;
    }
    return found;
}

} // namespace canvasfall::win32
