#pragma once

#include "screensaver/PictureBudget.h"
#include "screensaver/PixelSize.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace canvasfall {

class RunCanvas;
class RunDecoder;

// What a run's picture sequence asks of the window that shows it: the platform's worker thread,
// decoder, canvas, timers and screen.
class RunShell {
public:
    virtual ~RunShell() = default;

    // Runs job away from the window's thread, one job at a time; once it has ended, the shell
    // calls RunSequence::jobDone on the window's thread.
    virtual void runOnWorker(std::function<void()> job) = 0;
    // A decoder for one job, reading pictures for a screen of that size (device pixels) within
    // budget. Made on the window's thread; the job uses it on the worker's thread alone.
    virtual std::unique_ptr<RunDecoder> decoderFor(PixelSize screen, PictureBudget budget) = 0;

    // A canvas for the next capture to fill, on the window's thread.
    virtual std::unique_ptr<RunCanvas> canvasForCapture() = 0;
    // A canvas the window no longer shows, nor will: the shell frees it or keeps it for a later
    // capture.
    virtual void retireCanvas(std::unique_ptr<RunCanvas> canvas) = 0;

    // The canvas the window shows from now on, with a size and a place of its own, so the whole
    // window is drawn again; null for the background alone.
    virtual void showCanvas(RunCanvas* canvas) = 0;
    // Sends the canvas's tiles painted since the last present to the screen.
    virtual void presentChanges(RunCanvas& canvas) = 0;
    // Sends the whole canvas to the screen, as a painting ends.
    virtual void presentWhole(RunCanvas& canvas) = 0;

    // Calls RunSequence::frameDue once wait has passed, replacing a frame scheduled before.
    virtual void scheduleFrame(std::chrono::nanoseconds wait) = 0;
    virtual void stopFrames() = 0;
    // Timer2, the picture cycle's: once a second RunSequence::cycleTick while on. Switching it on
    // starts its second anew.
    virtual void setCycleTimer(bool on) = 0;

    // A line for the error output.
    virtual void report(const std::string& line) = 0;
    // The problems met on the way to the picture shown, for a window whose error output nobody
    // reads; empty when there are none.
    virtual void showProblems(const std::vector<std::string>& lines) = 0;
};

} // namespace canvasfall
