/*
 * Drives FrameRule with scripted times and pending pixel counts and checks its three decisions:
 * present at once, hold a small change, or report nothing new. Tables of steps check that a hold
 * lasts at most LongestHold, that enough added pixels or a fresh canvas end it early, and that
 * presentBy is set exactly while something is held. A second test checks that framePeriod stays at
 * the display rate only while frames bring at least LargeChange pixels, and that clear restores
 * both the fast rate and the at-once first present.
 */
#include "screensaver/FrameRule.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;
using Decision = FrameRule::Decision;

// Few is the largest count below SmallChange and Many the smallest count at or above it, so the
// tables probe the threshold from both sides.
constexpr std::int64_t Few = FrameRule::SmallChange - 1;
constexpr std::int64_t Many = FrameRule::SmallChange;
constexpr auto Frame = FrameRule::FramePeriod;

struct Step {
    std::chrono::nanoseconds after; // since the step before
    std::int64_t pendingPixels;
    Decision expected;
};

TEST(FrameRule, PresentsChangesOnlyAndHoldsFewPixelsForABoundedTime)
{
    const struct {
        std::string name;
        std::vector<Step> steps;
        bool firstPresented = true; // else the rule starts on a new canvas
    } cases[] = {
        { "nothing drawn presents nothing",
            { { Frame, 0, Decision::NothingNew }, { 1h, 0, Decision::NothingNew } } },
        { "many pixels go out in their own frame",
            { { Frame, Many, Decision::Present }, { Frame, Many * 100, Decision::Present } } },
        { "a few pixels wait, and go out once held for the longest hold",
            { { Frame, Few, Decision::Hold }, { FrameRule::LongestHold - 1ns, Few, Decision::Hold },
                { 1ns, Few, Decision::Present }, { Frame, 1, Decision::Hold } } },
        { "held pixels go out as soon as enough have joined them",
            { { Frame, 1, Decision::Hold }, { Frame, Many, Decision::Present } } },
        { "a present starts the next hold afresh",
            { { Frame, Few, Decision::Hold }, { Frame, Many, Decision::Present },
                { FrameRule::LongestHold - 1ns, Few, Decision::Hold } } },
        { "the first pixels on a new canvas go out at once, however few, and later ones wait",
            { { Frame, 0, Decision::NothingNew }, { Frame, 1, Decision::Present },
                { Frame, Few, Decision::Hold } },
            false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FrameRule rule;
        // Any start time works, because only the gaps between steps matter.
        std::chrono::nanoseconds now = 1000s;
        if (row.firstPresented) {
            // Presenting once here moves the rule past its new-canvas state, so the first-pixels
            // rule does not hide a hold.
            ASSERT_EQ(rule.decide(now, Many), Decision::Present);
        }
        // In the few-pixels row, the hold starts one Frame in. LongestHold minus 1ns later it
        // still holds, and 1ns after that, exactly LongestHold on, it presents.
        for (std::size_t i = 0; i < row.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = row.steps[i];
            now += step.after;
            EXPECT_EQ(rule.decide(now, step.pendingPixels), step.expected);
            // Whatever is held has a moment by which it is presented, at most the hold away.
            const auto presentBy = rule.presentBy();
            // presentBy has a value exactly when the decision is Hold, and is empty both when
            // nothing was new and when everything went out.
            EXPECT_EQ(presentBy.has_value(), step.expected == Decision::Hold);
            if (presentBy) {
                EXPECT_LE(*presentBy - now, FrameRule::LongestHold);
            }
        }
    }
}

TEST(FrameRule, LooksOftenOnlyWhileLargeChangesArrive)
{
    static_assert(FrameRule::CalmFramePeriod <= FrameRule::LongestHold,
        "held pixels must not wait for a calm frame longer than the longest hold");
    const struct {
        std::string name;
        std::vector<std::int64_t> framePixels;
        std::chrono::nanoseconds expected;
    } cases[] = {
        { "a new painting starts at the display's rate", {}, Frame },
        { "a large change keeps it", { FrameRule::LargeChange }, Frame },
        { "small changes slow it", { FrameRule::LargeChange, FrameRule::LargeChange - 1 },
            FrameRule::CalmFramePeriod },
        { "so does a frame with nothing new", { 0 }, FrameRule::CalmFramePeriod },
        { "a large change after small ones speeds it up again",
            { 1, Many, FrameRule::LargeChange * 10 }, Frame },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FrameRule rule;
        std::chrono::nanoseconds now = 1000s;
        for (std::int64_t pixels : row.framePixels) {
            // Each step advances by the period the rule asked for, as a shell scheduling frames at
            // that rate would.
            now += rule.framePeriod();
            rule.decide(now, pixels);
        }
        EXPECT_EQ(rule.framePeriod(), row.expected);
    }
    FrameRule afterNewCanvas;
    afterNewCanvas.decide(1000s, 1);
    // After a one-pixel change, clear puts the period back to the display rate.
    afterNewCanvas.clear();
    EXPECT_EQ(afterNewCanvas.framePeriod(), Frame);
    // A new canvas shows its first pixels at once again.
    EXPECT_EQ(afterNewCanvas.decide(1001s, 1), Decision::Present);
}

} // namespace
} // namespace canvasfall
