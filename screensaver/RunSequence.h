#pragma once

#include "painting/PaintDriver.h"
#include "screensaver/FrameRule.h"
#include "screensaver/PictureCycle.h"
#include "screensaver/RunCanvas.h"
#include "screensaver/RunMemoryBudget.h"
#include "screensaver/RunPicture.h"
#include "screensaver/RunSettings.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace canvasfall {

class Clock;
class RunDecoder;
class RunShell;

// The picture sequence of one window of a run: when a picture is read, when the next one is
// read ahead, when it is captured for painting, how the painting goes on frame by frame, when it
// is presented, and when the delay after it sends the cycle on. The slow steps (reading a file,
// capturing a picture, filling a canvas) run as jobs on the shell's worker thread, one at a time;
// while one runs, the cycle, the paint driver and the job's results are the job's, and the
// window keeps showing the canvas it has.
class RunSequence {
public:
    // Where the window stands in the run.
    struct Place {
        // 0 for the primary monitor's window; another monitor's starts that many entries
        // further on, so each monitor shows a picture of its own.
        int screenNumber = 0;
        // The same for every window of a run: its ceiling holds for the run.
        RunMemoryBudget budget;
        // The screen the window covers, in device pixels.
        PixelSize screen;
        // The list names entries whose walk will come in through takeInList; until it is
        // complete, a stand-in's problems are not the list's.
        bool listComing = false;
        // The files the list names itself, chosen one by one: shown whatever their size, where
        // the pictures found in its folders must reach the setting's least side.
        std::vector<std::string> listedFiles;
    };

    // The cycle starts on entries, or on defaultPicture alone while there are none. random must
    // outlive the sequence; the shell and the clock too.
    RunSequence(RunShell& shell, Clock& clock, RandomSource& random, const RunSettings& settings,
        std::vector<std::string> entries, std::string defaultPicture, Place place);
    ~RunSequence();
    RunSequence(const RunSequence&) = delete;
    RunSequence& operator=(const RunSequence&) = delete;

    // Reads the window's first picture.
    void start();
    // The window is on the screen: the painting may begin.
    void activate();

    // Loads the selected entry of the picture list, on the worker's thread. Once it is loaded, a
    // painting asked for meanwhile starts.
    void ChangePic();
    // Reads the next picture of the cycle while the one before it is on the screen, so the
    // change after the delay starts painting at once.
    void loadAhead();
    // Starts painting the loaded picture with the chosen technique: the capture runs on the
    // worker's thread, and the painting begins on an empty canvas once it is done. The last
    // picture stays on the screen until then.
    void ClickPaint();

    // The job started last has ended; on the window's thread.
    void jobDone();
    // One second of Timer2.
    void cycleTick();
    // The frame the shell was asked to schedule is due.
    void frameDue();
    // The window covers a screen of another size now (device pixels): the pictures from now on
    // are read for it, and one read for the old size is fitted again before it is painted.
    void resized(PixelSize screen);
    // The list as far as its walk has found it; complete once the walk has ended.
    void takeInList(std::vector<std::string> entries, bool complete);
    // The run has ended: nothing more is read, painted or presented.
    void end();

    const PictureCycle& pictureCycle() const { return m_cycle; }
    // The name of the picture loaded last.
    const std::string& currentPicture() const { return m_currentPicture; }
    const RunPicture* loadedPicture() const { return m_picture.get(); }
    // The canvas shown; null while there is none.
    const RunCanvas* canvas() const { return m_canvas.get(); }
    // A job runs on the worker's thread.
    bool preparingPicture() const { return m_job != Job::None; }
    bool isPainting() const { return m_job == Job::None && m_driver.isPainting(); }
    bool timer2Enabled() const { return m_timer2Enabled; }
    const RunMemoryBudget& memoryBudget() const { return m_budget; }

private:
    enum class Job { None, Loading, LoadingAhead, Capturing };
    struct Captured {
        std::optional<std::string> problem;
        std::unique_ptr<RunCanvas> canvas;
    };
    struct Loaded {
        std::string name; // as problem lines and the paint driver name it
        std::shared_ptr<const RunPicture> picture; // null: not even the built-in picture
        std::vector<std::string> problems;
        std::string note; // for the error output only
        bool builtIn = false;
        std::string entry; // as the list names it; empty for the built-in picture
        bool standIn = false;
        // Captured in the same job, when the window asked for the painting while it was read.
        std::optional<Captured> captured;
    };

    void startLoading(bool selectNext);
    // Captures picture for painting and fills canvas for it; on the worker's thread.
    Captured capture(const RunPicture& picture, const std::string& name,
        std::chrono::nanoseconds now, std::unique_ptr<RunCanvas> canvas);
    void takeFoundList();
    void switchToLoadedAhead();
    void pictureLoaded();
    void pictureCaptured();
    void finishPainting();
    void scheduleFrame();
    void startTimer2();
    void stopTimer2();
    void reportProblem(const std::string& line);
    // Shrinks the loaded picture to the screen as it is now; says whether it had to.
    bool fitLoadedPicture();
    // The paint driver belongs to the worker: while it captures, or may capture what it reads.
    bool driverWithWorker() const;

    RunShell& m_shell;
    Clock& m_clock;
    PaintSettings m_paintSettings;
    FitMode m_fit;
    PictureCycle m_cycle;
    PaintDriver m_driver;
    FrameRule m_frameRule;
    int m_screenNumber;
    RunMemoryBudget m_budget;
    PixelSize m_screen;
    bool m_listComing;

    std::string m_currentPicture;
    std::shared_ptr<const RunPicture> m_picture;
    std::unique_ptr<RunCanvas> m_canvas;
    std::vector<std::string> m_problems; // of the picture shown last

    // A list the walk found, waiting for the worker to give the cycle back.
    std::optional<std::vector<std::string>> m_foundList;
    std::string m_shownEntry; // the list's entry shown now; empty for the built-in picture
    // The picture shown stands in for a list with nothing to show yet.
    bool m_showingStandIn = true;

    Job m_job = Job::None;
    // The canvas a job may capture onto; the worker's while the job runs.
    std::unique_ptr<RunCanvas> m_jobCanvas;
    // The decoder of a job that reads a picture; the worker's while the job runs.
    std::unique_ptr<RunDecoder> m_jobDecoder;
    Loaded m_loaded;
    Captured m_captured;
    bool m_paintWhenLoaded = false;
    // When the window asked for the painting of the picture being loaded (its clock's count), for
    // the worker to capture it in the same job; NotAsked otherwise.
    static constexpr std::int64_t NotAsked = std::numeric_limits<std::int64_t>::min();
    std::atomic<std::int64_t> m_captureAskedAt { NotAsked };
    // The next picture has been read ahead and waits in m_loaded for the delay to run out.
    bool m_loadedAhead = false;
    bool m_timer2Enabled = false;
    bool m_activated = false;
    bool m_ended = false;
};

} // namespace canvasfall
