#pragma once

#include "FakeRunCanvas.h"
#include "FakeRunDecoder.h"
#include "screensaver/RunSequence.h"
#include "screensaver/RunShell.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace canvasfall {

// The window of a run as the sequence sees it: jobs wait until the test runs them, and every
// call the sequence makes is written down, in order.
class FakeRunShell final : public RunShell {
public:
    // Calls jobDone on the sequence once a job has run.
    void attach(RunSequence& sequence) { m_sequence = &sequence; }

    // Runs the waiting job, if there is one, and tells the sequence it is done.
    bool runJob()
    {
        if (!m_job)
            return false;
        auto job = std::exchange(m_job, {});
        job();
        m_sequence->jobDone();
        return true;
    }
    // Runs jobs until none waits.
    void runJobs()
    {
        for (int job = 0; job < 100 && runJob(); ++job) { }
    }
    bool jobWaiting() const { return static_cast<bool>(m_job); }

    void runOnWorker(std::function<void()> job) override
    {
        calls.push_back("job");
        m_job = std::move(job);
    }
    std::unique_ptr<RunDecoder> decoderFor(PixelSize screen, PictureBudget budget) override
    {
        return std::make_unique<FakeRunDecoder>(files, screen, fit, budget);
    }
    std::unique_ptr<RunCanvas> canvasForCapture() override
    {
        ++canvasesMade;
        return std::make_unique<FakeRunCanvas>();
    }
    void retireCanvas(std::unique_ptr<RunCanvas>) override { ++canvasesRetired; }
    void showCanvas(RunCanvas* canvas) override
    {
        shown = static_cast<FakeRunCanvas*>(canvas);
        calls.push_back(canvas ? "show canvas" : "show nothing");
    }
    void presentChanges(RunCanvas& canvas) override
    {
        calls.push_back(
            "present " + std::to_string(static_cast<FakeRunCanvas&>(canvas).takeChangedTiles()));
    }
    void presentWhole(RunCanvas&) override { calls.push_back("present whole"); }
    void scheduleFrame(std::chrono::nanoseconds wait) override
    {
        frameIn = wait;
        calls.push_back("schedule frame");
    }
    void stopFrames() override { frameIn.reset(); }
    void setCycleTimer(bool on) override { cycleTimer = on; }
    void report(const std::string& line) override { reported.push_back(line); }
    void showProblems(const std::vector<std::string>& lines) override { problems = lines; }

    FakeRunDecoder::Files files;
    FitMode fit = FitMode::ShrinkLargerThanScreen;
    std::vector<std::string> calls;
    FakeRunCanvas* shown = nullptr;
    std::optional<std::chrono::nanoseconds> frameIn;
    bool cycleTimer = false;
    std::vector<std::string> reported;
    std::vector<std::string> problems;
    int canvasesMade = 0;
    int canvasesRetired = 0;

private:
    RunSequence* m_sequence = nullptr;
    std::function<void()> m_job;
};

} // namespace canvasfall
