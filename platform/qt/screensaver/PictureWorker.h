#pragma once

#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace canvasfall {

// Runs the slow steps of a picture change, decoding a file and capturing it for the painter,
// away from the window's thread, one job at a time. A photograph of 24 megapixels takes seconds
// to decode and capture; meanwhile the window keeps answering keys, repaints and the host's
// SIGTERM. The window hears that a job has ended through finished(), on its own thread, and
// only then looks at what the job produced; until then it leaves alone everything the job uses.
class PictureWorker final : public QObject {
    Q_OBJECT

public:
    // CallersThread runs each job at once on the caller's thread, for tests that drive a run
    // step by step and look at its state as soon as a handler returns.
    enum class Threading { OwnThread, CallersThread };

    explicit PictureWorker(QObject* parent = nullptr);
    // Waits for a job still running: whatever the job uses must outlive this object.
    ~PictureWorker() override;

    // Waits for a running job and reports it first.
    void setThreading(Threading threading);

    // From start() until finished() has been emitted.
    bool isBusy() const { return m_busy; }

    // Runs job; the worker must not be busy.
    void start(std::function<void()> job);

    // Waits until the running job has ended and emits finished() for it; nothing when idle.
    void waitForJob();

signals:
    void finished();

private:
    void deliver();

    Threading m_threading = Threading::OwnThread;
    bool m_busy = false;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_jobEnded;
    bool m_jobDone = false; // guarded by m_mutex
};

} // namespace canvasfall
