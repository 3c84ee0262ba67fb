#include "screensaver/MouseRule.h"

#include <gtest/gtest.h>
#include <vector>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;

// One pointer event: how long after the previous one it comes, and whether it moves the pointer
// and lies over the background.
struct Move {
    std::chrono::milliseconds after;
    bool moves = true;
    bool overBackground = true;
};

struct MouseCase {
    const char* name;
    int sensitivity;
    bool activated;
    std::vector<Move> moves;
    int endsOnMove; // 1-based; 0 = the run never ends
};

void PrintTo(const MouseCase& c, std::ostream* out)
{
    *out << c.name;
}

class MouseRuleTest : public testing::TestWithParam<MouseCase> { };

TEST_P(MouseRuleTest, EndsTheRunOnTheRightMove)
{
    const MouseCase& c = GetParam();
    MouseRule rule(c.sensitivity);
    Point position { 100, 100 };
    if (c.activated)
        rule.activate(position);
    // A clock that reads 37.6 s at the first move, so the window's start is rounded.
    std::chrono::nanoseconds now = 37'600ms;
    int endedOn = 0;
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
        now += c.moves[i].after;
        if (c.moves[i].moves)
            position = Point { position.x + 3, position.y + 1 };
        if (rule.pointerMoved(position, c.moves[i].overBackground, now)
            == MouseRule::Outcome::EndRun) {
            endedOn = static_cast<int>(i) + 1;
            break;
        }
    }
    EXPECT_EQ(endedOn, c.endsOnMove);
}

const std::vector<Move> fiveQuickMoves(5, Move { 100ms });

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, MouseRuleTest, testing::Values(
    MouseCase { "before_activation_nothing_counts", 2, false, std::vector<Move>(50, Move { 10ms }), 0 },
    MouseCase { "sensitivity_one_ends_on_the_first_move", 1, true, fiveQuickMoves, 1 },
    MouseCase { "sensitivity_four_ends_on_the_fourth", 4, true, fiveQuickMoves, 4 },
    MouseCase { "sensitivity_zero_never_ends", 0, true, std::vector<Move>(100, Move { 300ms }), 0 },
    MouseCase { "negative_sensitivity_never_ends", -3, true, std::vector<Move>(100, Move { 300ms }), 0 },
    MouseCase { "a_late_move_still_counts_in_the_old_window", 4, true,
        { { 0ms }, { 1s }, { 1s }, { 11s } }, 4 },
    MouseCase { "a_late_move_then_clears_the_window", 4, true,
        { { 0ms }, { 1s }, { 11s }, { 1s }, { 1s }, { 1s }, { 1s } }, 7 },
    // The window opens at 38 s (37.6 rounded): a move at 48.0 s is exactly 10 s later and keeps
    // it open, so the next move ends the run.
    MouseCase { "exactly_ten_seconds_keeps_the_window", 3, true,
        { { 400ms }, { 10s }, { 100ms } }, 3 },
    MouseCase { "unchanged_position_is_no_move", 2, true,
        { { 0ms, false }, { 10ms, false }, { 10ms, false }, { 10ms } , { 10ms } }, 5 },
    MouseCase { "moves_over_the_picture_do_not_count", 2, true,
        { { 0ms, true, false }, { 10ms, true, false }, { 10ms, true, false }, { 10ms }, { 10ms } }, 5 }),
    [](const testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(MouseRule, ThePositionAtActivationIsNoMove)
{
    MouseRule rule(1);
    rule.pointerMoved(Point { 5, 5 }, true, 1s); // before activation: only remembered
    rule.activate(Point { 40, 40 });
    EXPECT_EQ(rule.pointerMoved(Point { 40, 40 }, true, 2s), MouseRule::Outcome::Ignored);
    EXPECT_EQ(rule.pointerMoved(Point { 41, 40 }, true, 3s), MouseRule::Outcome::EndRun);
}

} // namespace
} // namespace canvasfall
