#include "screensaver/RunSequence.h"

#include "FakeRunShell.h"
#include "painting/SeededRandomSource.h"
#include "screensaver/ManualClock.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;

const std::string DefaultPicture = "/data/default.jpg";
constexpr PixelSize Screen { 800, 800 };

// One window's sequence over a fake shell and a clock that moves only when told to. A run paints
// as fast as it can unless a test says otherwise.
class OneWindow {
public:
    OneWindow()
    {
        settings.speed = 20000;
        settings.delaySeconds = 1;
    }

    // Makes the sequence over entries, as a window does before its list's walk has ended when
    // listComing is set.
    RunSequence& make(Names entries = {}, bool listComing = false)
    {
        shell.fit = settings.fit;
        sequence = std::make_unique<RunSequence>(shell, clock, random, settings, std::move(entries),
            DefaultPicture, RunSequence::Place { 0, RunMemoryBudget(1), Screen, listComing, {} });
        shell.attach(*sequence);
        return *sequence;
    }

    // As a window starts: the first picture read before the walk of the list has found it, the
    // list taken in, then the window on the screen.
    RunSequence& startWith(const Names& list)
    {
        make({}, true);
        sequence->start();
        shell.runJobs();
        sequence->takeInList(list, true);
        shell.runJobs();
        sequence->activate();
        shell.runJobs();
        return *sequence;
    }

    void file(const std::string& path, PixelSize size) { shell.files.sizes[path] = size; }

    // Draws frames until the painting is done, moving the clock a frame each time.
    void finishPainting()
    {
        for (int frame = 0; sequence->isPainting() && frame < 100000; ++frame) {
            clock.advance(16ms);
            sequence->frameDue();
        }
        ASSERT_FALSE(sequence->isPainting());
    }

    // One second of Timer2, and whatever job it starts.
    void tick()
    {
        sequence->cycleTick();
        shell.runJobs();
    }

    // Paints the picture shown to its end and waits out the delay; the name shown next.
    std::string change()
    {
        finishPainting();
        shell.runJobs();
        for (int second = 0; second < settings.delaySeconds; ++second)
            tick();
        return sequence->currentPicture();
    }

    RunSettings settings;
    FakeRunShell shell;
    ManualClock clock;
    SeededRandomSource random { 7 };
    std::unique_ptr<RunSequence> sequence;
};

TEST(RunSequence, TheNextPictureIsReadWhileThisOneIsShown)
{
    OneWindow run;
    run.settings.delaySeconds = 3;
    run.file("a.png", { 30, 20 });
    run.file("b.png", { 20, 30 });
    RunSequence& sequence = run.startWith({ "a.png", "missing.jpg", "b.png" });
    // The default picture stood in while the list was walked; then the list's first was read.
    EXPECT_EQ(run.shell.files.reads, Names({ DefaultPicture, "a.png" }));
    run.shell.files.reads.clear();

    // As soon as a painting ends, the entries after it are read, the missing one skipped, while
    // the finished picture stays on the screen for the whole delay.
    run.finishPainting();
    run.shell.runJobs();
    EXPECT_EQ(run.shell.files.reads, Names({ "missing.jpg", "b.png" }));
    for (int tick = 1; tick < 3; ++tick) {
        run.tick();
        EXPECT_EQ(sequence.currentPicture(), "a.png");
        EXPECT_FALSE(sequence.isPainting());
    }

    // The tick that ends the delay paints the picture read ahead, reading nothing more first.
    run.shell.files.reads.clear();
    run.tick();
    EXPECT_EQ(sequence.currentPicture(), "b.png");
    EXPECT_TRUE(sequence.isPainting());
    EXPECT_EQ(run.shell.files.reads, Names());
}

TEST(RunSequence, ThreeEntriesChangeInOrderOnceTheDelayHasRunOut)
{
    OneWindow run;
    run.settings.delaySeconds = 2;
    const Names entries { "a.png", "b.png", "c.png" };
    run.file("a.png", { 30, 20 });
    run.file("b.png", { 20, 30 });
    run.file("c.png", { 25, 25 });
    RunSequence& sequence = run.startWith(entries);
    EXPECT_EQ(sequence.currentPicture(), "a.png");

    Names shown;
    for (int change = 0; change < 4; ++change) {
        run.finishPainting();
        run.shell.runJobs();
        EXPECT_TRUE(run.shell.cycleTimer);
        run.tick();
        EXPECT_FALSE(sequence.isPainting());
        run.tick();
        EXPECT_TRUE(sequence.isPainting());
        shown.push_back(sequence.currentPicture());
        EXPECT_EQ(sequence.canvas()->pixelSize(), run.shell.files.sizes[shown.back()]);
    }
    EXPECT_EQ(shown, Names({ "b.png", "c.png", "a.png", "b.png" }));
}

TEST(RunSequence, OneEntryIsPaintedAgainAndAgain)
{
    OneWindow run;
    run.settings.technique = 0;
    run.file("a.png", { 30, 20 });
    RunSequence& sequence = run.startWith({ "a.png" });
    for (int change = 0; change < 3; ++change) {
        run.finishPainting();
        const auto& picture = static_cast<const FakeRunPicture&>(*sequence.loadedPicture());
        EXPECT_EQ(run.shell.shown->pixels(), picture.pixels());
        run.shell.runJobs();
        run.tick();
        EXPECT_EQ(sequence.currentPicture(), "a.png");
        EXPECT_TRUE(sequence.isPainting());
    }
}

// A finished painting shows the whole picture, outer ring included, and the delay counts from
// its end.
TEST(RunSequence, AFinishedPaintingShowsTheWholePictureAndStartsTheDelay)
{
    OneWindow run;
    run.settings.technique = 3;
    run.file("a.png", { 61, 40 });
    RunSequence& sequence = run.startWith({ "a.png" });
    run.finishPainting();
    EXPECT_EQ(run.shell.calls.back(), "job"); // the next picture, read ahead
    EXPECT_NE(std::find(run.shell.calls.begin(), run.shell.calls.end(), "present whole"),
        run.shell.calls.end());
    const auto& picture = static_cast<const FakeRunPicture&>(*sequence.loadedPicture());
    EXPECT_EQ(run.shell.shown->pixels(), picture.pixels());
    EXPECT_TRUE(sequence.timer2Enabled());
    EXPECT_TRUE(run.shell.cycleTimer);
    EXPECT_EQ(sequence.pictureCycle().delayTicks(), 0);
}

class ListOrder : public testing::TestWithParam<int> { };

// The list as its walk found it goes round in list order, or shuffled with every entry once a
// round and never the same twice in a row.
TEST_P(ListOrder, TheListGoesRoundInOrderOrShuffled)
{
    OneWindow run;
    run.settings.shuffle = GetParam();
    const Names inOrder { "p2.png", "p10.png", "sub/q.png", "c.png" };
    for (const std::string& name : inOrder)
        run.file(name, { 21, 21 });
    RunSequence& sequence = run.startWith(inOrder);

    Names shown { sequence.currentPicture() };
    while (shown.size() < inOrder.size() * 3)
        shown.push_back(run.change());
    Names threeRounds;
    for (int round = 0; round < 3; ++round)
        threeRounds.insert(threeRounds.end(), inOrder.begin(), inOrder.end());
    if (GetParam() == 0) {
        EXPECT_EQ(shown, threeRounds);
        return;
    }
    EXPECT_NE(shown, threeRounds);
    for (std::size_t round = 0; round < shown.size(); round += inOrder.size()) {
        EXPECT_EQ(std::set<std::string>(
                      shown.begin() + long(round), shown.begin() + long(round + inOrder.size())),
            std::set<std::string>(inOrder.begin(), inOrder.end()));
    }
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_NE(shown[i], shown[i - 1]);
}

INSTANTIATE_TEST_SUITE_P(RunSequence, ListOrder, testing::Values(0, 1));

struct SlowWalk {
    const char* name;
    Names listedFiles; // known before the walk of the list's folder ends
    bool defaultPicture;
    std::string shownWhileWalking;
    bool replacedAtOnce;
    friend void PrintTo(const SlowWalk& walk, std::ostream* out) { *out << walk.name; }
};

class WhileTheWalkRuns : public testing::TestWithParam<SlowWalk> { };

// While a listed folder is still being walked, the window paints the list's files already known,
// else the default or the built-in picture, and says nothing of a stand-in it could not read.
// When the walk ends, the whole list comes in, in list order, a stand-in giving way at once.
TEST_P(WhileTheWalkRuns, TheWindowShowsWhatItCanAndTakesInWhatIsFound)
{
    const SlowWalk& walk = GetParam();
    OneWindow run;
    Names whole { "album/p1.png", "album/p2.png" };
    run.file("album/p1.png", { 30, 20 });
    run.file("album/p2.png", { 20, 30 });
    run.file("c.png", { 25, 25 });
    whole.insert(whole.end(), walk.listedFiles.begin(), walk.listedFiles.end());
    if (walk.defaultPicture)
        run.file(DefaultPicture, { 41, 30 });

    RunSequence& sequence = run.make({}, true);
    sequence.start();
    run.shell.runJobs();
    sequence.takeInList(walk.listedFiles, false);
    run.shell.runJobs();
    sequence.activate();
    run.shell.runJobs();
    EXPECT_EQ(sequence.currentPicture(), walk.shownWhileWalking);
    EXPECT_TRUE(sequence.isPainting());
    EXPECT_EQ(run.shell.problems, Names());
    // The delay runs out; the window goes on with what it has.
    EXPECT_EQ(run.change(), walk.shownWhileWalking);

    sequence.takeInList(whole, true);
    run.shell.runJobs();
    EXPECT_EQ(sequence.pictureCycle().entries(), whole);
    Names shown;
    if (walk.replacedAtOnce)
        shown.push_back(sequence.currentPicture());
    else
        EXPECT_EQ(sequence.currentPicture(), walk.shownWhileWalking);
    while (shown.size() < whole.size())
        shown.push_back(run.change());
    EXPECT_EQ(shown, whole);
}

INSTANTIATE_TEST_SUITE_P(RunSequence, WhileTheWalkRuns,
    testing::Values(SlowWalk { "aListedFile", { "c.png" }, true, "c.png", false },
        SlowWalk { "theDefaultPicture", {}, true, DefaultPicture, true },
        SlowWalk { "theBuiltInPicture", {}, false, FakeRunDecoder::BuiltInName, true }),
    [](const testing::TestParamInfo<SlowWalk>& info) { return std::string(info.param.name); });

// A list that comes in while the stand-in is still being read is read instead of it.
TEST(RunSequence, AListFoundWhileTheStandInIsReadReplacesIt)
{
    OneWindow run;
    run.file(DefaultPicture, { 41, 30 });
    run.file("a.png", { 30, 20 });
    RunSequence& sequence = run.make({}, true);
    sequence.start();
    sequence.activate();
    sequence.takeInList({ "a.png" }, true);
    run.shell.runJobs();
    EXPECT_EQ(sequence.currentPicture(), "a.png");
    EXPECT_TRUE(sequence.isPainting());
    EXPECT_EQ(run.shell.files.reads, Names({ DefaultPicture, "a.png" }));
    // The canvas captured for the stand-in is handed back, not shown.
    EXPECT_EQ(run.shell.canvasesMade - run.shell.canvasesRetired, 1);
}

TEST(RunSequence, ABadEntryIsSkipped)
{
    OneWindow run;
    run.file("a.png", { 30, 20 });
    run.file("c.png", { 20, 30 });
    RunSequence& sequence = run.startWith({ "a.png", "missing.jpg", "c.png" });
    EXPECT_EQ(run.change(), "c.png");
    EXPECT_TRUE(sequence.isPainting());
    EXPECT_EQ(run.change(), "a.png");
}

// The problems shown are those met on the way to the picture on the screen, each entry's once a
// run; the built-in picture, which shows only when nothing else could, keeps them.
TEST(RunSequence, TheProblemsShownAreThoseOfThePictureShown)
{
    OneWindow run;
    run.file("a.png", { 30, 20 });
    run.file("c.png", { 20, 30 });
    run.startWith({ "a.png", "/x/<b>.jpg", "c.png" });
    EXPECT_EQ(run.shell.problems, Names());
    run.change();
    const Names missing { "cannot show /x/<b>.jpg: no such file" };
    EXPECT_EQ(run.shell.problems, missing);
    EXPECT_EQ(run.shell.reported, missing);
    for (int change = 0; change < 2; ++change) {
        run.change();
        EXPECT_EQ(run.shell.problems, Names());
    }
    EXPECT_EQ(run.shell.reported, missing);

    OneWindow alone;
    alone.startWith({ "missing.jpg" });
    EXPECT_EQ(alone.sequence->currentPicture(), FakeRunDecoder::BuiltInName);
    EXPECT_FALSE(alone.shell.problems.empty());
}

TEST(RunSequence, NothingShowableFallsBackToTheBuiltInPicture)
{
    OneWindow run;
    RunSequence& sequence = run.startWith({ "missing.jpg" });
    EXPECT_EQ(sequence.currentPicture(), FakeRunDecoder::BuiltInName);
    EXPECT_TRUE(sequence.isPainting());
    EXPECT_EQ(sequence.canvas()->pixelSize(), FakeRunDecoder::BuiltInSize);
    run.finishPainting();
    EXPECT_TRUE(sequence.timer2Enabled());
}

// Without even the built-in picture the background stays alone, and the cycle goes on.
TEST(RunSequence, WithoutEvenTheBuiltInPictureTheBackgroundStaysAlone)
{
    OneWindow run;
    run.shell.files.builtInFails = true;
    run.file("later.png", { 30, 20 });
    RunSequence& sequence = run.startWith({ "missing.jpg" });
    EXPECT_EQ(sequence.canvas(), nullptr);
    EXPECT_EQ(run.shell.calls.back(), "job");
    EXPECT_TRUE(sequence.timer2Enabled());
    EXPECT_NE(std::find(run.shell.reported.begin(), run.shell.reported.end(),
                  "cannot show the built-in picture: out of memory"),
        run.shell.reported.end());
}

// A picture the driver cannot paint region by region is shown whole, and the cycle goes on.
TEST(RunSequence, APictureThatCannotBePaintedIsShownWholeAndTheCycleGoesOn)
{
    OneWindow run;
    run.file("broken.png", { -30, 20 });
    run.file("b.png", { 20, 30 });
    RunSequence& sequence = run.startWith({ "broken.png", "b.png" });
    EXPECT_FALSE(sequence.isPainting());
    ASSERT_EQ(run.shell.problems.size(), 1u);
    EXPECT_EQ(run.shell.problems.front().rfind("cannot paint broken.png: ", 0), 0u);
    EXPECT_EQ(run.shell.reported, run.shell.problems);
    EXPECT_EQ(sequence.canvas()->pixelSize(), (PixelSize { 30, 20 }));
    EXPECT_TRUE(sequence.timer2Enabled());
    run.shell.runJobs();
    run.tick();
    EXPECT_EQ(sequence.currentPicture(), "b.png");
    EXPECT_TRUE(sequence.isPainting());
}

// The pixels due by the time a capture ends go out with the cleared canvas, in one frame: the
// first frame after a new canvas is never an empty one.
TEST(RunSequence, TheWavesDueWhenACaptureEndsGoOutWithTheClearedCanvas)
{
    for (const bool readAhead : { false, true }) {
        OneWindow run;
        run.settings.speed = 20000;
        run.file("a.png", { 200, 150 });
        run.file("b.png", { 150, 200 });
        RunSequence& sequence = run.make({ "a.png", "b.png" });
        sequence.start();
        if (readAhead) {
            run.shell.runJobs();
            run.change();
        }
        sequence.activate();
        // The capture takes a while.
        run.clock.advance(200ms);
        run.shell.calls.clear();
        run.shell.runJobs();
        ASSERT_TRUE(sequence.isPainting()) << readAhead;
        ASSERT_GE(run.shell.calls.size(), 3u) << readAhead;
        EXPECT_EQ(run.shell.calls[0], "show canvas") << readAhead;
        EXPECT_NE(run.shell.calls[1], "present 0") << readAhead;
        EXPECT_EQ(run.shell.calls[1].rfind("present ", 0), 0u) << readAhead;
        EXPECT_EQ(run.shell.calls[2], "schedule frame") << readAhead;
    }
}

struct Resize {
    const char* name;
    bool whileReading; // else once the picture has been read ahead
    friend void PrintTo(const Resize& resize, std::ostream* out) { *out << resize.name; }
};

class AfterAResize : public testing::TestWithParam<Resize> { };

// A picture read or captured for the window's old size is fitted again and captured anew at the
// new one before it is painted.
TEST_P(AfterAResize, ThePictureIsCapturedAgainAtTheNewSize)
{
    OneWindow run;
    run.file("a.png", { 600, 400 });
    run.file("b.png", { 400, 600 });
    RunSequence& sequence = run.make({ "a.png", "b.png" });
    sequence.start();
    std::string expected = "a.png";
    if (!GetParam().whileReading) {
        run.shell.runJobs();
        sequence.activate();
        run.shell.runJobs();
        run.finishPainting();
        // b.png is read ahead for 800 x 800 while a.png is on the screen.
        run.shell.runJobs();
        expected = "b.png";
    } else {
        // The capture is asked for while the picture is read.
        sequence.activate();
    }
    sequence.resized({ 300, 300 });
    if (!GetParam().whileReading)
        sequence.cycleTick();
    run.shell.runJobs();
    EXPECT_EQ(sequence.currentPicture(), expected);
    ASSERT_TRUE(sequence.isPainting());
    const PixelSize fitted = expected == "a.png" ? PixelSize { 300, 200 } : PixelSize { 200, 300 };
    EXPECT_EQ(sequence.canvas()->pixelSize(), fitted);
    EXPECT_EQ(sequence.loadedPicture()->size(), fitted);
    run.finishPainting();
    EXPECT_EQ(run.shell.shown->pixelSize(), fitted);
}

INSTANTIATE_TEST_SUITE_P(RunSequence, AfterAResize,
    testing::Values(Resize { "whileThePictureIsReadAndCaptured", true },
        Resize { "afterItWasReadAhead", false }),
    [](const testing::TestParamInfo<Resize>& info) { return std::string(info.param.name); });

// Once the run has ended nothing is painted, presented or read, however much time passes and
// whatever job ends afterwards.
TEST(RunSequence, NothingHappensAfterTheEnd)
{
    OneWindow run;
    run.settings.speed = 1;
    run.file("a.png", { 60, 60 });
    run.file("b.png", { 60, 60 });
    RunSequence& sequence = run.startWith({ "a.png", "b.png" });
    for (int frame = 0; frame < 5; ++frame) {
        run.clock.advance(16ms);
        sequence.frameDue();
    }
    ASSERT_TRUE(sequence.isPainting());
    const std::vector<std::uint32_t> midPass = run.shell.shown->pixels();

    sequence.ChangePic();
    ASSERT_TRUE(run.shell.jobWaiting());
    sequence.end();
    EXPECT_FALSE(run.shell.frameIn);
    EXPECT_FALSE(run.shell.cycleTimer);
    run.shell.calls.clear();
    run.shell.runJobs();
    run.clock.advance(1h);
    sequence.frameDue();
    sequence.cycleTick();
    sequence.ClickPaint();
    sequence.takeInList({ "b.png" }, true);
    EXPECT_EQ(run.shell.calls, Names({}));
    EXPECT_EQ(run.shell.shown->pixels(), midPass);
    EXPECT_EQ(sequence.currentPicture(), "a.png");
}

} // namespace
} // namespace canvasfall
