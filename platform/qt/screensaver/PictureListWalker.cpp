#include "PictureListWalker.h"

#include <QMetaObject>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

namespace canvasfall {

// What the walk's thread and the walker share. The receiver is cleared, under the lock, when the
// walker goes: a result is posted only while it is there, and Qt drops the events posted to an
// object that is deleted before they are delivered.
struct PictureListWalker::Shared {
    std::mutex mutex;
    PictureListWalker* receiver = nullptr; // guarded by mutex
    std::stop_source stop;

    void post(ListedPictures::Result found, bool complete)
    {
        const std::lock_guard lock(mutex);
        if (receiver == nullptr)
            return;
        QMetaObject::invokeMethod(
            receiver,
            [receiver = receiver, found = std::move(found), complete]() mutable {
                receiver->deliver(std::move(found), complete);
            },
            Qt::QueuedConnection);
    }
};

PictureListWalker::PictureListWalker(Found found, QObject* parent)
    : QObject(parent)
    , m_found(std::move(found))
    , m_shared(std::make_shared<Shared>())
{
    m_shared->receiver = this;
}

PictureListWalker::~PictureListWalker()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->receiver = nullptr;
    m_shared->stop.request_stop();
}

void PictureListWalker::start(
    std::vector<std::string> entries, PictureFolders folders, Threading threading)
{
    m_walking = true;
    // A walk on the caller's thread has found everything before anything could be shown.
    if (threading == Threading::CallersThread) {
        deliver(ListedPictures::expand(entries, folders), true);
        return;
    }
    // Detached: the run may end, and the process with it, while the walk waits on a disk.
    std::thread([shared = m_shared, entries = std::move(entries), folders = std::move(folders)] {
        const std::stop_token stop = shared->stop.get_token();
        ListedPictures::Result all
            = ListedPictures::expand(entries, folders, stop, [&](std::vector<std::string> found) {
                  shared->post({ std::move(found), {} }, false);
              });
        if (!stop.stop_requested())
            shared->post(std::move(all), true);
    }).detach();
}

void PictureListWalker::deliver(ListedPictures::Result found, bool complete)
{
    if (complete)
        m_walking = false;
    m_found(std::move(found), complete);
}

} // namespace canvasfall
