#include "PictureWorker.h"

namespace canvasfall {

PictureWorker::PictureWorker(QObject* parent)
    : QObject(parent)
{
}

PictureWorker::~PictureWorker()
{
    if (m_thread.joinable())
        m_thread.join();
}

void PictureWorker::setThreading(Threading threading)
{
    waitForJob();
    m_threading = threading;
}

void PictureWorker::start(std::function<void()> job)
{
    Q_ASSERT(!m_busy);
    m_busy = true;
    if (m_threading == Threading::CallersThread) {
        job();
        m_busy = false;
        emit finished();
        return;
    }

    // The last job's thread has done its work; it may still be on its way out.
    if (m_thread.joinable())
        m_thread.join();
    m_jobDone = false;
    m_thread = std::thread([this, job = std::move(job)] {
        job();
        {
            const std::lock_guard lock(m_mutex);
            m_jobDone = true;
        }
        m_jobEnded.notify_all();
        QMetaObject::invokeMethod(
            this, [this] { deliver(); }, Qt::QueuedConnection);
    });
}

void PictureWorker::waitForJob()
{
    if (!m_busy)
        return;
    {
        std::unique_lock lock(m_mutex);
        m_jobEnded.wait(lock, [this] { return m_jobDone; });
    }
    deliver();
}

void PictureWorker::deliver()
{
    // A job delivered early by waitForJob() still has its queued call coming: that call then
    // finds no job done, or a later job done, which it delivers in place of that job's own call.
    {
        const std::lock_guard lock(m_mutex);
        if (!m_jobDone)
            return;
        m_jobDone = false;
    }
    m_busy = false;
    emit finished();
}

} // namespace canvasfall
