#include "platform/win32/screensaver/PictureWorker.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <objbase.h>
#include <thread>
#include <wincodec.h>
#include <windows.h>

using canvasfall::win32::PictureWorker;

namespace {

using namespace std::chrono_literals;

constexpr UINT JobFinished = WM_APP + 7;
// Stands for a key pressed while a picture is being read.
constexpr UINT KeyPressed = WM_APP + 8;

// A window of the test's thread, as the run's window is, that hears the worker's message and the
// stand-in for a key.
class WorkerWindow {
public:
    WorkerWindow()
    {
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PictureWorkerTest";
        RegisterClassW(&windowClass);
        window = CreateWindowW(L"PictureWorkerTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
            windowClass.hInstance, this);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        keyEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ~WorkerWindow()
    {
        DestroyWindow(window);
        CloseHandle(keyEvent);
    }

    // Handles messages until the worker's job has been delivered, or the time is up.
    bool pumpUntilFinished(std::chrono::milliseconds patience)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!finished) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG message {};
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        }
        return true;
    }

    PictureWorker worker { JobFinished };
    HWND window = nullptr;
    HANDLE keyEvent = nullptr;
    bool finished = false;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l)
    {
        auto* self = reinterpret_cast<WorkerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == JobFinished) {
            self->worker.jobFinished();
            self->finished = true;
            return 0;
        }
        if (self != nullptr && message == KeyPressed) {
            SetEvent(self->keyEvent);
            return 0;
        }
        return DefWindowProcW(window, message, w, l);
    }
};

} // namespace

TEST(PictureWorker, RunsTheJobOnAThreadOfItsOwnWithComForPictures)
{
    WorkerWindow window;
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    bool madeFactory = false;
    window.worker.start(window.window, [&] {
        ranOn = std::this_thread::get_id();
        // Fails without COM initialised on the calling thread.
        IWICImagingFactory* factory = nullptr;
        madeFactory = SUCCEEDED(CoCreateInstance(
            CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)));
        if (factory != nullptr)
            factory->Release();
    });
    EXPECT_TRUE(window.worker.isBusy());
    ASSERT_TRUE(window.pumpUntilFinished(30s));
    EXPECT_FALSE(window.worker.isBusy());
    EXPECT_NE(ranOn, caller);
    EXPECT_TRUE(madeFactory);
}

TEST(PictureWorker, TheWindowAnswersWhileAJobRuns)
{
    // The job cannot end until the window has handled a key: were it run on the window's thread,
    // it would wait in vain.
    WorkerWindow window;
    bool keyHeard = false;
    const HANDLE keyEvent = window.keyEvent;
    window.worker.start(window.window, [&keyHeard, keyEvent] {
        keyHeard = WaitForSingleObject(keyEvent, 10000) == WAIT_OBJECT_0;
    });
    PostMessageW(window.window, KeyPressed, 0, 0);
    ASSERT_TRUE(window.pumpUntilFinished(30s));
    EXPECT_TRUE(keyHeard);

    // The worker takes a second job once the first has been delivered.
    window.finished = false;
    int runs = 0;
    window.worker.start(window.window, [&runs] { ++runs; });
    ASSERT_TRUE(window.pumpUntilFinished(30s));
    EXPECT_EQ(runs, 1);
}

TEST(PictureWorker, WaitsForARunningJobWhenItGoes)
{
    std::atomic<bool> ended = false;
    {
        PictureWorker worker(JobFinished);
        // No window takes the message: the run's window may be gone before its job ends.
        worker.start(nullptr, [&ended] {
            std::this_thread::sleep_for(200ms);
            ended = true;
        });
    }
    EXPECT_TRUE(ended);
}

// A decoder that never returns must not keep a run that has ended from ending: the program ends,
// with the status of a run ended well, once the worker has waited its patience.
TEST(PictureWorkerDeathTest, AJobThatNeverEndsDoesNotKeepTheProgramFromEnding)
{
    EXPECT_EXIT(
        {
            const HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            {
                PictureWorker worker(JobFinished);
                worker.start(nullptr, [never] { WaitForSingleObject(never, INFINITE); });
            }
            std::fputs("the worker's end waited for ever", stderr);
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}
