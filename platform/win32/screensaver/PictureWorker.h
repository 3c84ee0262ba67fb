#pragma once

#include <chrono>
#include <functional>
#include <future>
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
    // How long the end of a run waits for a job still running.
    static constexpr std::chrono::seconds EndPatience { 3 };

    explicit PictureWorker(UINT finishedMessage);
    // Waits for a job still running: whatever the job uses must outlive this object. A job still
    // running after EndPatience is stuck inside a decoder that will not return; the run has ended
    // by then (its window is gone, its music stopped), and the process ends at once with status
    // 0 rather than wait for ever, since nothing the job uses may go while it runs.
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
    // Set when the job's thread is done, so that the end of the run can wait for it with a limit.
    std::future<void> m_done;
};

} // namespace canvasfall::win32
