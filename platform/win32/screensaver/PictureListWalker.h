#pragma once

#include "screensaver/ListedPictures.h"
#include "screensaver/PictureFolders.h"

#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace canvasfall::win32 {

// Walks the folders of the picture list on a thread of its own, so that a folder on a sleeping
// network share never holds the window: the run shows what it has and answers keys meanwhile.
// When the walk has found something, foundMessage is posted to the window given to start(); the
// window then calls takeFound() for it, on its own thread.
//
// Nothing ever waits for the walk's thread: a thread stuck in a system call may never return.
// The thread owns everything it uses, shared with this object, and when this object goes it only
// asks the walk to stop, at its next entry; what the walk finds after that is dropped.
class PictureListWalker {
public:
    // What the walk has found: the list's files first, complete false, as soon as they are
    // known, when the list names folders too; then the whole list, complete true, with the lines
    // for the error output.
    struct Found {
        ListedPictures::Result found;
        bool complete = false;
    };

    explicit PictureListWalker(UINT foundMessage);
    ~PictureListWalker();
    PictureListWalker(const PictureListWalker&) = delete;
    PictureListWalker& operator=(const PictureListWalker&) = delete;

    // Walks the folders that entries name, telling window. Called once.
    void start(HWND window, std::vector<std::string> entries, PictureFolders folders);

    // What the walk has found since the last call, in the order it was found.
    std::vector<Found> takeFound();

    // From start() until the whole list has been taken.
    bool isWalking() const { return m_walking; }

private:
    struct Shared;
    UINT m_foundMessage;
    bool m_walking = false;
    std::shared_ptr<Shared> m_shared;
};

} // namespace canvasfall::win32
