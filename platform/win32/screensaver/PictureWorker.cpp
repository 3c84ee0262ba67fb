#include "PictureWorker.h"

#include <objbase.h>

namespace canvasfall::win32 {

PictureWorker::PictureWorker(UINT finishedMessage)
    : m_finishedMessage(finishedMessage)
{
}

PictureWorker::~PictureWorker()
{
    if (!m_thread.joinable())
        return;
    if (m_done.valid() && m_done.wait_for(EndPatience) != std::future_status::ready)
        TerminateProcess(GetCurrentProcess(), 0);
    m_thread.join();
}

void PictureWorker::start(HWND window, std::function<void()> job)
{
    // A job whose message never came (its window went) is still joined first.
    if (m_thread.joinable())
        m_thread.join();
    m_busy = true;
    std::promise<void> done;
    m_done = done.get_future();
    m_thread = std::thread([window, message = m_finishedMessage, job = std::move(job),
                               done = std::move(done)]() mutable {
        // The thread's own apartment: the window's thread keeps its single-threaded one.
        const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        job();
        if (SUCCEEDED(com))
            CoUninitialize();
        // A window that has gone meanwhile takes no message, and wants none.
        PostMessageW(window, message, 0, 0);
        done.set_value();
    });
}

void PictureWorker::jobFinished()
{
    if (m_thread.joinable())
        m_thread.join();
    m_busy = false;
}

} // namespace canvasfall::win32
