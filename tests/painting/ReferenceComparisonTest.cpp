// The engine paints in resumable steps; the original ran each pass as one nested loop. Whatever
// the steps, the seeds, waves, pixels and colours must be exactly those of the loop.

#include "PaintingFixtures.h"
#include "ReferencePainting.h"
#include "TraceChecks.h"
#include "painting/PaintDriver.h"
#include "painting/RegionPainter.h"
#include "painting/SeededRandomSource.h"
#include "painting/TraceWriter.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;
using testing::ReferencePainting;

struct Case {
    int width;
    int height;
    int filterLevel;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.width << "x" << c.height << " filter " << c.filterLevel;
}

// Sizes from the smallest with an inner pixel to a few hundred pixels, tolerances from
// "accept nothing" through the usual settings to "accept everything", with the limits of an
// int to show that no sum overflows.
const std::vector<Case> Cases {
    { 3, 3, 100 },
    { 4, 3, 1 },
    { 5, 5, 0 },
    { 12, 9, 2 },
    { 17, 11, 30 },
    { 31, 17, 100 },
    { 23, 29, 300 },
    { 40, 40, 766 },
    { 9, 14, INT_MAX },
    { 9, 14, INT_MIN },
    { 16, 16, -5 },
    { 2, 7, 100 },
};

std::string referenceTrace(
    const Picture& picture, std::uint32_t seed, int technique, int filterLevel)
{
    ReferencePainting reference;
    SeededRandomSource random(seed);
    reference.FilterLevel = filterLevel;
    reference.capturePixels(picture, random);
    reference.runTechnique(technique);
    reference.finish();
    return reference.trace.str();
}

class ReferenceComparison : public ::testing::TestWithParam<Case> { };

TEST_P(ReferenceComparison, DriverAtAnyPaceGivesTheLoopsTrace)
{
    const Case c = GetParam();
    std::mt19937 steps(static_cast<std::uint32_t>(c.width * 131 + c.height));
    for (int technique : { 0, 1, 2, 3, 4, 9 }) {
        const std::uint32_t seed = 1000U + static_cast<std::uint32_t>(technique);
        const Picture picture = testing::randomPicture(c.width, c.height, seed);

        std::ostringstream engineTrace;
        TraceWriter writer(engineTrace);
        SeededRandomSource random(seed);
        PaintDriver driver(random);
        driver.setObserver(&writer);
        // Each wave waits 3 iterations; the clock jumps by random amounts, from less than a
        // wave to several, so each call paints a different number of waves.
        const PaintSettings settings { technique, c.filterLevel, 3 };
        ASSERT_FALSE(driver.begin(picture, "picture.png", settings, 0ns).has_value());
        std::uniform_int_distribution<int> jump(0, 400);
        std::chrono::nanoseconds now { 0 };
        while (driver.advance(now, writer) == PaintStatus::Painting)
            now += std::chrono::nanoseconds(jump(steps));
        writer.finish();

        SCOPED_TRACE("technique " + std::to_string(technique));
        EXPECT_EQ(engineTrace.str(), referenceTrace(picture, seed, technique, c.filterLevel));
        testing::expectEveryInnerPixelOncePerPass(engineTrace.str(), c.width, c.height);
    }
}

TEST_P(ReferenceComparison, PainterCutAnywhereGivesTheLoopsTrace)
{
    const Case c = GetParam();
    std::mt19937 steps(static_cast<std::uint32_t>(c.width * 7 + c.height));
    const std::vector<ChannelMasks> maskChoices { { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 1 },
        { 1, 1, 1 } };
    for (int module = 1; module <= 5; ++module) {
        const std::uint32_t seed = 77U + static_cast<std::uint32_t>(module);
        const Picture picture = testing::randomPicture(c.width, c.height, seed);
        const ChannelMasks masks = maskChoices[static_cast<std::size_t>(module) % 4];

        std::ostringstream engineTrace;
        TraceWriter writer(engineTrace);
        SeededRandomSource random(seed);
        PaintingData data;
        ASSERT_FALSE(data.capture(picture, random).has_value());
        writer.pictureCaptured(data);
        writer.passStarted(1, static_cast<PaintModule>(module), masks);
        RegionPainter painter;
        painter.startPass(data, static_cast<PaintModule>(module), masks, c.filterLevel);
        // Tiny allowances stop the painter in the middle of waves and of seed searches.
        std::uniform_int_distribution<int> allowance(1, 5);
        for (;;) {
            std::int64_t work = allowance(steps);
            if (painter.paint(writer, &writer, work) == PainterStop::PassEnded)
                break;
        }
        writer.finish();

        ReferencePainting reference;
        SeededRandomSource referenceRandom(seed);
        reference.FilterLevel = c.filterLevel;
        reference.capturePixels(picture, referenceRandom);
        reference.setMasks(masks.red, masks.green, masks.blue);
        reference.runPass(1, module);
        reference.finish();

        SCOPED_TRACE("module " + std::to_string(module));
        EXPECT_EQ(engineTrace.str(), reference.trace.str());
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ReferenceComparison, ::testing::ValuesIn(Cases),
    [](const ::testing::TestParamInfo<Case>& info) {
        const Case& c = info.param;
        const std::string filter = c.filterLevel < 0
            ? "Minus" + std::to_string(-static_cast<long long>(c.filterLevel))
            : std::to_string(c.filterLevel);
        return std::to_string(c.width) + "x" + std::to_string(c.height) + "Filter" + filter;
    });

TEST(RepeatedPasses, GrowTheSameRegionsInTheSameOrder)
{
    const Picture picture = testing::randomPicture(30, 20, 5);
    for (int technique : { 1, 2, 3, 4 }) {
        std::ostringstream trace;
        TraceWriter writer(trace);
        SeededRandomSource random(5);
        PaintDriver driver(random);
        driver.setObserver(&writer);
        ASSERT_FALSE(driver.begin(picture, "p", { technique, 40, 0 }, 0ns).has_value());
        while (driver.advance(0ns, writer) == PaintStatus::Painting) { }

        const auto passes = testing::regionsByPass(trace.str());
        ASSERT_GE(passes.size(), 2U);
        for (std::size_t p = 1; p < passes.size(); ++p)
            EXPECT_EQ(passes[p], passes[0]) << "technique " << technique << " pass " << p + 1;
    }
}

} // namespace
} // namespace canvasfall
