#pragma once

#include "ImageDecoder.h"
#include "PictureListWalker.h"
#include "PictureLoader.h"
#include "PictureWorker.h"
#include "screensaver/PictureFolders.h"

namespace canvasfall {

// What a run's window works with besides its settings: how it reads picture files and lists the
// list's folders, and where and when that work is done. A run takes the defaults; a test that
// drives a run step by step has the jobs and the walk run on its own thread and the timers
// stopped, and calls the window's handlers itself.
struct RunWiring {
    enum class Timers { Running, Stopped };

    PictureWorker::Threading jobs = PictureWorker::Threading::OwnThread;
    PictureListWalker::Threading walk = PictureListWalker::Threading::OwnThread;
    Timers timers = Timers::Running;
    // How the folders of the list are listed; the system's listing when empty.
    PictureFolders::Listing listing;
    ImageDecoder::Reader read = &PictureLoader::load;
};

} // namespace canvasfall
