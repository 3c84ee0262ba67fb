#pragma once

#include "DibCanvas.h"
#include "PictureWorker.h"
#include "screensaver/RunSequence.h"
#include "screensaver/RunShell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace canvasfall::win32 {

// The part of a run's window that shows its picture sequence: the sequence itself, the worker
// thread its jobs run on, the frame timer and Timer2 on the window, and the canvas, centred in
// the pictures' area of the window.
class PicturePane final : private RunShell {
public:
    // The window's timers that belong to the pane.
    static constexpr UINT_PTR CycleTimer = 2; // Timer2
    static constexpr UINT_PTR FrameTimer = 5;

    // The worker posts jobMessage to the window when a job has ended. The backgrounds are
    // 0x00RRGGBB: the canvas's, where the painting has not reached yet.
    PicturePane(
        Clock& clock, const RunSettings& settings, std::uint32_t canvasBackground, UINT jobMessage);
    ~PicturePane() override;
    PicturePane(const PicturePane&) = delete;
    PicturePane& operator=(const PicturePane&) = delete;

    // Makes the sequence of the window's pictures, shown centred in area, and reads its first.
    void start(HWND window, RECT area, RandomSource& random, std::string defaultPicture,
        int screenNumber, bool listComing, std::vector<std::string> listedFiles);
    bool started() const { return m_sequence != nullptr; }
    RunSequence& sequence() { return *m_sequence; }

    // The worker's message has come: the job's results are the window's now.
    void jobFinished();
    // Handles the pane's own timers; false for any other.
    bool timerTick(UINT_PTR timer);
    // The pictures' area of the window is another now.
    void resized(RECT area);
    // An area of the window that lies above the picture, drawn again where a frame reaches it.
    void keepAbove(RECT area) { m_above = area; }

    // Where the canvas lies in the window; empty while there is none.
    RECT canvasRect() const;
    // Copies the canvas into context, and leaves it out of the context's clip region.
    void paint(HDC context) const;

    // A line for the debug output.
    static void reportLine(const std::string& line);

private:
    // The jobs and the window's resources for them.
    void runOnWorker(std::function<void()> job) override;
    std::unique_ptr<RunDecoder> decoderFor(PixelSize screen, PictureBudget budget) override;
    std::unique_ptr<RunCanvas> canvasForCapture() override;
    void retireCanvas(std::unique_ptr<RunCanvas> canvas) override;

    // Onto the window, through GDI.
    void showCanvas(RunCanvas* canvas) override;
    void presentChanges(RunCanvas& canvas) override;
    void presentWhole(RunCanvas& canvas) override;
    void present(const std::vector<PixelRect>& canvasRects);

    // The window's timers.
    void scheduleFrame(std::chrono::nanoseconds wait) override;
    void stopFrames() override;
    void setCycleTimer(bool on) override;

    // Problems go to the debug output: nobody reads a line of text over a full-screen run.
    void report(const std::string& line) override { reportLine(line); }
    void showProblems(const std::vector<std::string>&) override { }

    Clock& m_clock;
    const RunSettings& m_settings;
    std::uint32_t m_canvasBackground;
    HWND m_window = nullptr;
    RECT m_area {};
    RECT m_above {};
    // The sequence's canvas shown now; null for the background alone.
    DibCanvas* m_shown = nullptr;
    // The canvas shown before, filled again by a later capture.
    std::unique_ptr<RunCanvas> m_spareCanvas;
    POINT m_canvasOrigin {}; // client pixels
    std::unique_ptr<RunSequence> m_sequence;
    // Last, so that it waits for a running job before anything that job uses goes.
    PictureWorker m_worker;
};

} // namespace canvasfall::win32
