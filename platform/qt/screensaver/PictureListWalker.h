#pragma once

#include "screensaver/ListedPictures.h"
#include "screensaver/PictureFolders.h"

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace canvasfall {

// Walks the folders of the picture list on a thread of its own, so that a folder on a sleeping
// network disk or a stalled file system never holds the window: the run shows what it has and
// answers keys and SIGTERM meanwhile. What the walk finds comes back on the thread that started
// it, through its event loop.
//
// Nothing ever waits for the walk's thread: a thread stuck in a system call may never return.
// The thread owns everything it uses, shared with this object, and when this object goes it only
// asks the walk to stop, at its next entry; what the walk finds after that is dropped.
class PictureListWalker final : public QObject {
public:
    // CallersThread walks at once on the caller's thread, for tests that drive a run step by step,
    // and tells only the whole list.
    enum class Threading { OwnThread, CallersThread };

    // Told the list's files first, complete false, as soon as they are known, when the list
    // names folders too; then the whole list, complete true, with the lines for the error output.
    using Found = std::function<void(ListedPictures::Result found, bool complete)>;

    explicit PictureListWalker(Found found, QObject* parent = nullptr);
    ~PictureListWalker() override;

    // Walks the folders that entries name. Called once.
    void start(std::vector<std::string> entries, PictureFolders folders, Threading threading);

    // From start() until the whole list has been told.
    bool isWalking() const { return m_walking; }

private:
    struct Shared;
    void deliver(ListedPictures::Result found, bool complete);

    Found m_found;
    bool m_walking = false;
    std::shared_ptr<Shared> m_shared;
};

} // namespace canvasfall
