/*
 * Checks how PaintDriver paints a picture over time, driven by begin() and then repeated advance()
 * calls against a clock. Counter counts observer callbacks, and a TraceWriter serves as both
 * observer and canvas to produce text traces that runs can be compared by. The pacing tests check
 * when each wave falls due (nextDue) and that one call does only bounded work. The other tests
 * check when a picture is captured again, techniques outside the table, oversized pictures, masks
 * carried from one technique to the next, and restarting mid-painting.
 */
#include "painting/PaintDriver.h"

#include "PaintingFixtures.h"
#include "painting/PaintPacing.h"
#include "painting/SeededRandomSource.h"
#include "painting/TraceWriter.h"

#include <gtest/gtest.h>
#include <sstream>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;

// Counts what the painter did.
class Counter : public PaintObserver, public Canvas {
public:
    void pixelDrawnElsewhere(int, int, Color) override { ++drawn; }
    void pictureCaptured(const PaintingData&) override { ++captures; }
    void passStarted(int, PaintModule, ChannelMasks) override { ++passes; }
    void waveEnded() override { ++waves; }

    long drawn = 0;
    long waves = 0;
    int captures = 0;
    int passes = 0;
};

// Runs one whole painting into a text trace: begin at time 0, then advance with the largest
// possible clock so every wave is due at once. Only the driver's own per-call limit then splits
// the work into calls.
std::string paintWholly(
    PaintDriver& driver, const Picture& picture, const std::string& path, PaintSettings settings)
{
    std::ostringstream trace;
    TraceWriter writer(trace);
    driver.setObserver(&writer);
    // begin returns an optional problem message, and no value means painting started.
    EXPECT_FALSE(driver.begin(picture, path, settings, 0ns).has_value());
    while (driver.advance(std::chrono::nanoseconds::max(), writer) == PaintStatus::Painting) { }
    // The writer is local and dies on return, so the driver must not keep pointing at it.
    driver.setObserver(nullptr);
    return trace.str();
}

TEST(PaintDriverPacing, PaintsOneWavePerWaveDurationAndNeverAhead)
{
    // Filter 0: every inner pixel is one region of one wave.
    const Picture picture = testing::randomPicture(12, 10, 4);
    // A fixed seed gives the same shuffled paint order on every run.
    SeededRandomSource random(4);
    PaintDriver driver(random);
    Counter counter;
    driver.setObserver(&counter);
    const std::int32_t delayCount = 1000;
    const auto wave = waveDuration(delayCount);
    ASSERT_EQ(wave, NominalIterationTime * 1000);
    // A non-zero start shows that due times count from the time given to begin, not from zero.
    const auto start = 5s;
    ASSERT_FALSE(driver.begin(picture, "p", { 0, 0, delayCount }, start).has_value());

    EXPECT_EQ(driver.nextDue(), start);
    // One nanosecond before the start, nothing is due, so no wave is painted.
    EXPECT_EQ(driver.advance(start - 1ns, counter), PaintStatus::Painting);
    EXPECT_EQ(counter.waves, 0);

    // At the start the first wave is due; each further wave a wave's duration later.
    EXPECT_EQ(driver.advance(start, counter), PaintStatus::Painting);
    EXPECT_EQ(counter.waves, 1);
    EXPECT_EQ(driver.nextDue(), start + wave);
    // Waves 1 to 10 fall due at start, start + wave, …, start + 9 × wave, so just before start +
    // 10 × wave exactly ten have been painted.
    driver.advance(start + 10 * wave - 1ns, counter);
    EXPECT_EQ(counter.waves, 10);
    EXPECT_EQ(driver.nextDue(), start + 10 * wave);

    // 80 inner pixels: the last wave is due at start + 79 waves, and the painting is over
    // once its wait has passed too.
    EXPECT_EQ(driver.advance(start + 79 * wave, counter), PaintStatus::Painting);
    EXPECT_EQ(counter.waves, 80);
    // Finished only arrives once the last wave's own wait has run out as well.
    EXPECT_EQ(driver.advance(start + 80 * wave, counter), PaintStatus::Finished);
    EXPECT_FALSE(driver.isPainting());
    EXPECT_EQ(driver.nextDue(), std::chrono::nanoseconds::max());
}

TEST(PaintDriverPacing, SpeedOneIsAboutFiveTimesSlowerThanTheFirstRunSpeed)
{
    // The arguments are 59998 and 11840. The test only requires that their durations differ by a
    // factor within 0.5 of 5.
    const double ratio = static_cast<double>(waveDuration((30000 - 1) * 2).count())
        / static_cast<double>(waveDuration((30000 - 24080) * 2).count());
    EXPECT_NEAR(ratio, 5.0, 0.5);
    // Zero and negative delay counts both fall back to WaveBaseTime.
    EXPECT_EQ(waveDuration(0), WaveBaseTime);
    EXPECT_EQ(waveDuration(-40), WaveBaseTime);
}

TEST(PaintDriverPacing, OneCallDoesBoundedWorkEvenWhenEverythingIsDue)
{
    // One flat region of about a million pixels, all due at once.
    const Picture picture = testing::filledPicture(1100, 1000, 0x404040);
    SeededRandomSource random(9);
    PaintDriver driver(random);
    Counter counter;
    ASSERT_FALSE(driver.begin(picture, "flat", { 0, 100, 0 }, 0ns).has_value());
    int calls = 0;
    long before = 0;
    while (driver.advance(1h, counter) == PaintStatus::Painting) {
        // Each call may exceed MaxWorkPerAdvance by at most 8 drawn pixels.
        EXPECT_LE(counter.drawn - before, MaxWorkPerAdvance + 8);
        before = counter.drawn;
        ++calls;
    }
    EXPECT_EQ(counter.drawn, 1098L * 998L);
    // At least four calls shows the region was cut across calls instead of painted in one.
    EXPECT_GE(calls, 4);
}

TEST(PaintDriver, RepeatedPictureReusesItsCaptureForEveryTechnique)
{
    const Picture picture = testing::randomPicture(15, 12, 8);
    for (int technique = 0; technique <= 4; ++technique) {
        // A fresh driver with the same seed for each technique keeps the runs independent of one
        // another.
        SeededRandomSource random(8);
        PaintDriver driver(random);
        const std::string first = paintWholly(driver, picture, "a.jpg", { technique, 60, 0 });
        const std::string again = paintWholly(driver, picture, "a.jpg", { technique, 60, 0 });
        // No new capture, so no size and order records, and the same regions in the same
        // order: technique 0 repaints a repeated picture like the others.
        ASSERT_TRUE(first.starts_with("size 15 12\n"));
        // The first trace, from its first pass record on, must equal the whole repeat trace.
        EXPECT_EQ(first.substr(first.find("pass 1")), again) << "technique " << technique;
    }
}

TEST(PaintDriver, OtherPathsAndChangedSizesAreCapturedAnew)
{
    const Picture picture = testing::randomPicture(15, 12, 8);
    SeededRandomSource random(8);
    PaintDriver driver(random);
    paintWholly(driver, picture, "a.jpg", { 0, 60, 0 });
    // The comparison is exact: a path differing in case is another picture.
    EXPECT_TRUE(paintWholly(driver, picture, "A.jpg", { 0, 60, 0 }).starts_with("size 15 12"));
    EXPECT_EQ(driver.lastPainted(), "A.jpg");
    // The same path with a different size is also captured anew.
    EXPECT_TRUE(paintWholly(driver, testing::randomPicture(9, 7, 1), "A.jpg", { 0, 60, 0 })
                    .starts_with("size 9 7"));
}

TEST(PaintDriver, TechniqueOutsideTheTableRunsNoPass)
{
    SeededRandomSource random(1);
    PaintDriver driver(random);
    Counter counter;
    driver.setObserver(&counter);
    // -1, 5 and 300 lie outside techniques 0 to 4. begin still accepts them and records the path,
    // but leaves the driver idle, so advance reports Finished at once.
    for (int technique : { -1, 5, 300 }) {
        ASSERT_FALSE(driver.begin(testing::randomPicture(8, 8, 2), "p" + std::to_string(technique),
            { technique, 100, 0 }, 0ns));
        EXPECT_FALSE(driver.isPainting());
        EXPECT_FALSE(driver.techniqueRan());
        EXPECT_EQ(driver.advance(1s, counter), PaintStatus::Finished);
        EXPECT_EQ(driver.lastPainted(), "p" + std::to_string(technique));
    }
    EXPECT_EQ(counter.passes, 0);
    EXPECT_EQ(counter.drawn, 0);
    // Technique 4 is in the table, so its passes run.
    ASSERT_FALSE(driver.begin(testing::randomPicture(8, 8, 2), "q", { 4, 100, 0 }, 0ns));
    EXPECT_TRUE(driver.techniqueRan());
}

TEST(PaintDriver, TooLargePictureLeavesTheDriverIdle)
{
    SeededRandomSource random(1);
    PaintDriver driver(random);
    Counter counter;
    ASSERT_FALSE(driver.begin(testing::randomPicture(8, 8, 2), "small", { 0, 100, 0 }, 0ns));
    // 40000 × 2 with no pixel data is rejected, with a message naming the size. The driver stays
    // idle even though an earlier begin had succeeded.
    const auto problem = driver.begin(Picture { 40000, 2, {} }, "huge", { 0, 100, 0 }, 0ns);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("40000 x 2"), std::string::npos) << *problem;
    EXPECT_FALSE(driver.isPainting());
    EXPECT_FALSE(driver.techniqueRan());
    EXPECT_EQ(driver.advance(1s, counter), PaintStatus::Finished);
    EXPECT_EQ(counter.drawn, 0);
}

TEST(PaintDriver, MasksStayAsTheLastTechniqueLeftThem)
{
    const Picture picture = testing::randomPicture(6, 6, 3);
    SeededRandomSource random(3);
    PaintDriver driver(random);
    const std::string afterRgb = paintWholly(driver, picture, "p", { 1, 50, 0 });
    const std::string afterGray = paintWholly(driver, picture, "p", { 2, 50, 0 });
    // Technique 1 leaves masks 1 1 1 after its third pass. Technique 2 sets no masks, so its first
    // pass reports those same values.
    EXPECT_NE(afterRgb.find("pass 3 module 2 masks 1 1 1"), std::string::npos);
    EXPECT_NE(afterGray.find("pass 1 module 3 masks 1 1 1"), std::string::npos);
}

TEST(PaintDriver, BeginDuringAPaintingStartsOver)
{
    const Picture picture = testing::randomPicture(20, 20, 6);
    SeededRandomSource random(6);
    PaintDriver driver(random);
    Counter counter;
    // Technique 3 at delay 100, advanced twenty waves' worth, so it is still mid-painting.
    ASSERT_FALSE(driver.begin(picture, "p", { 3, 50, 100 }, 0ns));
    driver.advance(20 * waveDuration(100), counter);
    ASSERT_TRUE(driver.isPainting());
    const std::string repainted = paintWholly(driver, picture, "p", { 3, 50, 0 });
    // The same path is not captured again. The trace opens with technique 3's first pass, which
    // shows the painting restarted rather than continued.
    EXPECT_TRUE(repainted.starts_with("pass 1 module 4 masks 0 0 1"));
}

} // namespace
} // namespace canvasfall
