#pragma once

#include <functional>
#include <thread>
#include <windows.h>

namespace canvasfall::win32 {

// Runs the slow steps of a picture change, reading a file and capturing it for painting, away
// from the window's thread, one job at a time. A large photograph takes seconds to read and a
// large picture a good part of a second to capture; meanwhile the window keeps answering keys,
// the mouse and its timers. Each job runs on a thread of its own with COM initialised, as the
// Windows Imaging Component needs. When the job has ended, finishedMessage is posted to the
// window given to start(); the window then calls jobFinished() and only after that looks at what
// the job produced. Until then it leaves alone everything the job uses.
class PictureWorker {
public:
    explicit PictureWorker(UINT finishedMessage);
    // Waits for a job still running: whatever the job uses must outlive this object.
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // From start() until jobFinished().
    bool isBusy() const { return m_busy; }

    // Runs job on a new thread; the worker must not be busy.
    void start(HWND window, std::function<void()> job);

    // Called on the window's thread for finishedMessage: the job's thread is done, and what the
    // job wrote is now the window's to read.
    void jobFinished();

private:
    UINT m_finishedMessage;
    bool m_busy = false;
    std::thread m_thread;
};

} // namespace canvasfall::win32
