#include "RunSequence.h"

#include "painting/Alongside.h"
#include "screensaver/Clock.h"
#include "screensaver/PictureFit.h"
#include "screensaver/RunDecoder.h"
#include "screensaver/RunShell.h"
#include "store/Translation.h"

#include <algorithm>
#include <utility>

namespace canvasfall {

namespace {

using namespace std::chrono_literals;

// The longest a waiting frame timer sleeps before it looks at the clock again.
constexpr std::chrono::nanoseconds LongestSleep = 1s;

} // namespace

RunSequence::RunSequence(RunShell& shell, Clock& clock, RandomSource& random,
    const RunSettings& settings, std::vector<std::string> entries, std::string defaultPicture,
    Place place)
    : m_shell(shell)
    , m_clock(clock)
    , m_paintSettings(settings.paintSettings())
    , m_fit(settings.fit)
    , m_cycle(std::move(entries), std::move(defaultPicture), settings.delaySeconds,
          PhotoSettings::shuffleModeOf(settings.shuffle), random)
    , m_driver(random)
    , m_screenNumber(place.screenNumber)
    , m_budget(place.budget)
    , m_screen(place.screen)
    , m_listComing(place.listComing)
{
    m_cycle.setMinimumPictureSize(settings.minimumPictureSize, place.listedFiles);
}

// A job still running uses the cycle, the driver and the results: the shell's worker, which
// waits for it, goes before the sequence does.
RunSequence::~RunSequence() = default;

void RunSequence::start()
{
    // In list order each monitor starts further on in the list; shuffled, each has an order of
    // its own anyway.
    for (int step = 0; step < m_screenNumber; ++step)
        m_cycle.selectNext();
    ChangePic();
}

void RunSequence::activate()
{
    m_activated = true;
    ClickPaint();
}

void RunSequence::ChangePic()
{
    if (m_ended || m_job != Job::None)
        return;
    m_job = Job::Loading;
    startLoading(/*selectNext=*/false);
}

void RunSequence::loadAhead()
{
    if (m_ended || m_job != Job::None)
        return;
    m_job = Job::LoadingAhead;
    startLoading(/*selectNext=*/true);
}

void RunSequence::startLoading(bool selectNext)
{
    m_captureAskedAt.store(NotAsked);
    // The picture on the screen stays there while the next is read, and takes its part of the
    // window's memory.
    const PictureBudget budget
        = m_budget.forNextPicture(m_picture ? m_picture->size().pixels() : 0);
    // A picture read for a change may be captured in the same job.
    if (!selectNext)
        m_jobCanvas = m_shell.canvasForCapture();
    m_jobDecoder = m_shell.decoderFor(m_screen, budget);
    m_shell.runOnWorker([this, selectNext] {
        Loaded loaded;
        const std::unique_ptr<RunDecoder> decoder = std::move(m_jobDecoder);
        if (selectNext)
            m_cycle.selectNext();
        const PictureCycle::Shown shown = m_cycle.loadSelected(
            *decoder, [&loaded](const std::string& line) { loaded.problems.push_back(line); });
        loaded.builtIn = shown.builtIn;
        loaded.entry = shown.path;
        loaded.standIn = shown.standIn;
        loaded.name = decoder->nameOf(shown.builtIn ? std::string() : shown.path);
        if (!shown.builtIn) {
            loaded.note = decoder->note();
            loaded.picture = decoder->takePicture();
        } else if (const auto problem = decoder->decodeBuiltIn()) {
            loaded.problems.push_back("cannot show the built-in picture: " + *problem);
        } else {
            // Nothing in the list nor the default picture could be read: the picture built into
            // the program keeps the screen from staying empty.
            loaded.picture = decoder->takePicture();
        }
        // A picture the window already waits to paint is captured at once, without a round trip
        // through the window's thread, which is busy showing the window at the start of a run.
        if (const std::int64_t askedAt = m_captureAskedAt.load();
            !selectNext && askedAt != NotAsked && loaded.picture) {
            loaded.captured = capture(*loaded.picture, loaded.name,
                std::chrono::nanoseconds(askedAt), std::move(m_jobCanvas));
        }
        m_loaded = std::move(loaded);
    });
}

RunSequence::Captured RunSequence::capture(const RunPicture& picture, const std::string& name,
    std::chrono::nanoseconds now, std::unique_ptr<RunCanvas> canvas)
{
    Captured captured;
    captured.canvas = std::move(canvas);
    // The painting starts on an empty canvas. Filling one takes as long as the picture is large,
    // and it needs nothing from the capture: the two share the wait on two cores. The canvas is
    // there even when the capture fails, so the picture can still be shown whole.
    runAlongside([&] { captured.canvas->clear(picture.size()); },
        [&] { captured.problem = m_driver.begin(picture.view(), name, m_paintSettings, now); });
    return captured;
}

void RunSequence::ClickPaint()
{
    if (m_ended)
        return;
    if (m_job == Job::Loading || m_job == Job::LoadingAhead) {
        // The picture is still being read: the painting starts as soon as it is there.
        m_paintWhenLoaded = true;
        if (m_job == Job::Loading) {
            // The worker may still see this in time to capture the picture as soon as it is
            // read; from now on the driver may be its.
            m_shell.stopFrames();
            m_captureAskedAt.store(m_clock.now().count());
        }
        return;
    }
    // A capture is under way already.
    if (m_job == Job::Capturing)
        return;
    m_shell.stopFrames();
    if (!m_picture) {
        // Without even the built-in picture, the background stays alone.
        if (m_canvas)
            m_shell.retireCanvas(std::move(m_canvas));
        m_frameRule.clear();
        m_shell.showCanvas(nullptr);
        m_cycle.paintingFinished();
        startTimer2();
        loadAhead();
        return;
    }
    fitLoadedPicture();
    // The old picture stays on the screen until the new one is captured.
    m_job = Job::Capturing;
    m_jobCanvas = m_shell.canvasForCapture();
    m_shell.runOnWorker([this, picture = m_picture, name = m_currentPicture, now = m_clock.now()] {
        m_captured = capture(*picture, name, now, std::move(m_jobCanvas));
    });
}

bool RunSequence::fitLoadedPicture()
{
    // The window may have another size since the picture was read for it.
    if (m_fit != FitMode::ShrinkLargerThanScreen || !m_picture)
        return false;
    const PixelSize size = m_picture->size();
    const PixelSize scaled = PictureFit::place(size, m_screen, m_fit, m_budget.maxPixels()).scaled;
    if (scaled == size)
        return false;
    m_picture = m_picture->scaled(scaled);
    return true;
}

void RunSequence::jobDone()
{
    const Job job = std::exchange(m_job, Job::None);
    // A canvas the job did not capture onto is not needed until the next one.
    if (m_jobCanvas)
        m_shell.retireCanvas(std::move(m_jobCanvas));
    // A run that has ended shows nothing more.
    if (m_ended)
        return;
    if (job == Job::Loading) {
        // While a stand-in is on the screen, a picture read from a list that has been found
        // anew meanwhile is not shown: the new list's first is read instead.
        if (m_foundList && m_showingStandIn) {
            if (m_loaded.captured && m_loaded.captured->canvas)
                m_shell.retireCanvas(std::move(m_loaded.captured->canvas));
            m_loaded = {};
            takeFoundList();
            return;
        }
        pictureLoaded();
    } else if (job == Job::LoadingAhead) {
        m_loadedAhead = true;
        // The delay ran out while the picture was still being read.
        if (std::exchange(m_paintWhenLoaded, false))
            switchToLoadedAhead();
    } else if (job == Job::Capturing) {
        pictureCaptured();
    }
    takeFoundList();
}

void RunSequence::switchToLoadedAhead()
{
    m_loadedAhead = false;
    m_paintWhenLoaded = true;
    pictureLoaded();
}

void RunSequence::pictureLoaded()
{
    Loaded loaded = std::exchange(m_loaded, {});
    // The default picture stands in only while the list is walked: that it cannot be read then
    // says nothing about the pictures the person listed.
    if (loaded.standIn && m_listComing)
        loaded.problems.clear();
    m_currentPicture = std::move(loaded.name);
    m_shownEntry = std::move(loaded.entry);
    m_showingStandIn = loaded.standIn;
    m_picture = std::move(loaded.picture);
    if (!loaded.note.empty())
        m_shell.report(loaded.note);
    for (const std::string& line : loaded.problems)
        m_shell.report(line);
    // The problems shown are those met on the way to the picture shown: a picture that loads
    // without any clears them, while the built-in picture, which only shows when nothing else
    // could, keeps them.
    if (!loaded.problems.empty() || !loaded.builtIn) {
        m_problems = std::move(loaded.problems);
        m_shell.showProblems(m_problems);
    }
    if (loaded.captured) {
        m_paintWhenLoaded = false;
        // The window may have been resized while the picture was read: the capture made for the
        // old size is then dropped, and the picture captured again at the new one.
        if (fitLoadedPicture()) {
            m_shell.retireCanvas(std::move(loaded.captured->canvas));
            ClickPaint();
            return;
        }
        m_captured = std::move(*loaded.captured);
        pictureCaptured();
        return;
    }
    if (std::exchange(m_paintWhenLoaded, false))
        ClickPaint();
}

void RunSequence::pictureCaptured()
{
    Captured captured = std::exchange(m_captured, {});
    m_shell.stopFrames();
    if (m_canvas)
        m_shell.retireCanvas(std::exchange(m_canvas, std::move(captured.canvas)));
    else
        m_canvas = std::move(captured.canvas);
    m_canvas->forgetChanges();
    m_frameRule.clear();
    m_shell.showCanvas(m_canvas.get());
    if (captured.problem) {
        // The picture cannot be painted region by region; it is shown whole, and the cycle goes
        // on to the next one.
        reportProblem(withValues(translate("RunSequence", "cannot paint %1: %2"),
            { m_currentPicture, *captured.problem }));
        m_canvas->show(*m_picture);
        m_canvas->forgetChanges();
        m_cycle.paintingFinished();
        startTimer2();
        loadAhead();
        return;
    }
    if (!m_driver.isPainting()) {
        finishPainting();
        return;
    }
    // The waves due already go out with the cleared canvas, in one frame: a frame of its own for
    // the empty canvas would hold the first pixels back by a trip to the window system.
    frameDue();
}

bool RunSequence::driverWithWorker() const
{
    return m_job == Job::Capturing
        || (m_job == Job::Loading && m_captureAskedAt.load() != NotAsked);
}

void RunSequence::frameDue()
{
    if (m_ended || driverWithWorker() || !m_canvas || !m_driver.isPainting())
        return;
    const std::chrono::nanoseconds now = m_clock.now();
    if (m_driver.advance(now, *m_canvas) == PaintStatus::Finished) {
        finishPainting();
        return;
    }
    if (m_frameRule.decide(now, m_canvas->pixelsDrawn()) == FrameRule::Decision::Present) {
        m_shell.presentChanges(*m_canvas);
    }
    scheduleFrame();
}

void RunSequence::scheduleFrame()
{
    const std::chrono::nanoseconds now = m_clock.now();
    const std::chrono::nanoseconds due = m_driver.nextDue();
    std::chrono::nanoseconds wait = due > now ? due - now : std::chrono::nanoseconds(0);
    wait = std::clamp(wait, m_frameRule.framePeriod(), LongestSleep);
    // Pixels held back are presented in time, whether or not more waves are due by then.
    if (const auto presentBy = m_frameRule.presentBy())
        wait = std::min(wait, std::max(*presentBy - now, std::chrono::nanoseconds(1ms)));
    m_shell.scheduleFrame(wait);
}

void RunSequence::finishPainting()
{
    // The painters never draw the outer ring of pixels: showing the whole picture adds it.
    m_canvas->show(*m_picture);
    m_canvas->forgetChanges();
    m_frameRule.clear();
    m_shell.presentWhole(*m_canvas);
    if (m_driver.techniqueRan()) {
        m_cycle.paintingFinished();
        startTimer2();
        // The next picture is read while this one is on the screen.
        loadAhead();
    }
}

void RunSequence::startTimer2()
{
    // Restarted, so the delay is counted in whole seconds from the painting's end.
    m_timer2Enabled = true;
    m_shell.setCycleTimer(true);
}

void RunSequence::stopTimer2()
{
    m_timer2Enabled = false;
    m_shell.setCycleTimer(false);
}

void RunSequence::cycleTick()
{
    // The count is the window's own while the worker reads the next picture ahead; the ticks
    // while a change is under way run past the delay and change nothing.
    if (m_ended || !m_timer2Enabled || !m_cycle.countTick())
        return;
    if (m_loadedAhead) {
        switchToLoadedAhead();
    } else if (m_job == Job::LoadingAhead) {
        // Still reading: the painting starts as soon as it is read.
        m_paintWhenLoaded = true;
    } else if (m_job == Job::None) {
        // Nothing was read ahead (the painting before had no technique to run).
        m_cycle.selectNext();
        ChangePic();
        ClickPaint();
    }
}

void RunSequence::resized(PixelSize screen)
{
    m_screen = screen;
}

void RunSequence::takeInList(std::vector<std::string> entries, bool complete)
{
    if (complete)
        m_listComing = false;
    // A list with nothing in it leaves the default picture standing in, as it was.
    if (m_ended || (entries.empty() && m_cycle.standsIn()))
        return;
    m_foundList = std::move(entries);
    takeFoundList();
}

void RunSequence::takeFoundList()
{
    // The cycle is the worker's while it prepares a picture: the list waits until it is done.
    if (!m_foundList || m_ended || m_job != Job::None)
        return;
    m_cycle.takeEntries(std::move(*m_foundList), m_shownEntry);
    m_foundList.reset();
    // A picture read ahead from the list as it was is read again from the new one.
    const bool readAhead = std::exchange(m_loadedAhead, false);
    if (readAhead)
        m_loaded = {};
    if (m_showingStandIn && !m_cycle.standsIn()) {
        // The default or the built-in picture stood in while the list's own were not known:
        // the first of them replaces it now, without waiting for the delay. The delay counts
        // again once that painting ends.
        for (int step = 0; step <= m_screenNumber; ++step)
            m_cycle.selectNext();
        stopTimer2();
        m_paintWhenLoaded = false;
        ChangePic();
        if (m_activated)
            ClickPaint();
    } else if (readAhead) {
        loadAhead();
    }
}

void RunSequence::reportProblem(const std::string& line)
{
    m_shell.report(line);
    m_problems.push_back(line);
    m_shell.showProblems(m_problems);
}

void RunSequence::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_shell.stopFrames();
    stopTimer2();
}

} // namespace canvasfall
