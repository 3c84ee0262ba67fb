/*
 * Drives IdleRule with scripted events and a clock that only "+N" moves, records each call the
 * rule makes back as a short word, and compares that list with the expected one. With a ten-second
 * minute, every "watch" is the setting times ten. The cases expect these behaviours: setting the
 * minutes starts the watch, and idleness starts one run; the end of a run starts the watch again,
 * and a hold keeps runs away; zero or fewer minutes switch off, and more than 120 are taken as
 * 120. From the third failed run in a row the wait doubles each time, and that is reported once.
 */
#include "startup/IdleRule.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;

// Events given to the rule, one word each: "5" sets the minutes, "idle", "active", "ended"
// (the run), "inhibit", "release", "+3" lets three seconds pass.
struct RuleCase {
    // Becomes the generated test's name and is what PrintTo shows.
    const char* name;
    // Applied in order. A word that is none of the named ones is read as minutes by std::stoi, so
    // "-4" sets negative minutes.
    std::vector<std::string> events;
    // What the rule asked for, in order: "watch N" (seconds), "stop", "run", "backoff F N" (F
    // failed runs in a row, the wait now N seconds).
    std::vector<std::string> actions;
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

class IdleRuleTest : public testing::TestWithParam<RuleCase> { };

TEST_P(IdleRuleTest, AsksForWhatTheEventsCallFor)
{
    const RuleCase& c = GetParam();
    std::vector<std::string> actions;
    // Starts at the clock's epoch and moves only on "+N". The rule reads time only through the
    // lambda given last, so the runs in most cases last zero seconds.
    IdleRule::Clock::time_point now {};
    // Whole seconds with the fraction dropped: 20000 ms becomes "20".
    const auto seconds
        = [](std::chrono::milliseconds time) { return std::to_string(time.count() / 1000); };
    // A minute of ten seconds, to show that the rule scales by the given minute.
    IdleRule rule(IdleRule::Actions {
                      [&](std::chrono::milliseconds timeout) {
                          // The first callback: the rule wants idleness reported after timeout, so
                          // "watch 10" means ten seconds, one minute here.
                          actions.push_back("watch " + seconds(timeout));
                      },
                      [&] { actions.push_back("stop"); },
                      [&] { actions.push_back("run"); },
                      [&](int failures, std::chrono::milliseconds wait) {
                          // The fourth callback, with the failures in a row and the new wait. The
                          // cases show it once, when the third failure comes, and then only the
                          // longer "watch" for later failures.
                          actions.push_back(
                              "backoff " + std::to_string(failures) + " " + seconds(wait));
                      },
                  },
        10s, [&] { return now; });
    for (const std::string& event : c.events) {
        // Time moves before the following events are given, so "+4" then "ended" ends a run that
        // lasted four seconds. The cases count that as failed, while one of five seconds lasted
        // and brings the wait back to the set minutes.
        if (event.starts_with('+'))
            now += std::chrono::seconds(std::stoi(event.substr(1)));
        else if (event == "idle")
            rule.userIdle();
        else if (event == "active")
            rule.userActive();
        else if (event == "ended")
            rule.runEnded();
        else if (event == "inhibit")
            rule.setInhibited(true);
        else if (event == "release")
            rule.setInhibited(false);
        else
            rule.setMinutes(std::stoi(event));
    }
    // The order counts too: "stop" after "watch" is not the same as the reverse.
    EXPECT_EQ(actions, c.actions);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scenarios, IdleRuleTest, testing::Values(
    RuleCase { "off_until_minutes_are_set", { "idle", "ended" }, {} },
    RuleCase { "minutes_start_the_watch", { "5" }, { "watch 50" } },
    RuleCase { "idle_starts_one_run_however_often_it_is_reported",
        { "1", "idle", "active", "idle" }, { "watch 10", "run" } },
    RuleCase { "the_end_of_a_run_starts_the_count_again", { "1", "idle", "ended", "idle" },
        { "watch 10", "run", "watch 10", "run" } },
    RuleCase { "a_hold_keeps_the_run_away", { "1", "inhibit", "idle" }, { "watch 10" } },
    RuleCase { "after_a_hold_a_full_idle_time_is_counted", { "1", "inhibit", "idle", "release", "idle" },
        { "watch 10", "watch 10", "run" } },
    RuleCase { "a_hold_let_go_while_the_person_works_changes_nothing",
        { "1", "inhibit", "idle", "active", "release" }, { "watch 10" } },
    RuleCase { "a_hold_taken_during_a_run_does_not_end_it", { "1", "idle", "inhibit", "ended" },
        { "watch 10", "run", "watch 10" } },
    RuleCase { "new_minutes_during_a_run_apply_from_its_end", { "1", "idle", "3", "ended" },
        { "watch 10", "run", "watch 30" } },
    RuleCase { "new_minutes_count_again", { "2", "4" }, { "watch 20", "watch 40" } },
    RuleCase { "the_same_minutes_again_change_nothing", { "2", "2" }, { "watch 20" } },
    RuleCase { "zero_switches_off", { "2", "0", "idle" }, { "watch 20", "stop" } },
    RuleCase { "switched_off_during_a_run_nothing_after_it", { "2", "idle", "0", "ended", "idle" },
        { "watch 20", "run" } },
    RuleCase { "beyond_the_range_is_the_longest", { "500" }, { "watch 1200" } },
    RuleCase { "below_the_range_is_off", { "3", "-4", "idle" }, { "watch 30", "stop" } },
    // Runs that end by themselves at once: the usual idle time after each of the first few, then
    // twice as long each time, said once.
    RuleCase { "runs_that_keep_failing_wait_longer_each_time",
        { "1", "idle", "ended", "idle", "ended", "idle", "ended", "idle", "ended", "idle", "ended" },
        { "watch 10", "run", "watch 10", "run", "watch 10", "run", "backoff 3 20", "watch 20",
          "run", "watch 40", "run", "watch 80" } },
    RuleCase { "a_run_just_short_of_lasting_fails",
        { "1", "idle", "+4", "ended", "idle", "+4", "ended", "idle", "+4", "ended" },
        { "watch 10", "run", "watch 10", "run", "watch 10", "run", "backoff 3 20", "watch 20" } },
    RuleCase { "the_wait_has_a_limit",
        { "120", "idle", "ended", "idle", "ended", "idle", "ended", "idle", "ended" },
        { "watch 1200", "run", "watch 1200", "run", "watch 1200", "run", "backoff 3 2400",
          "watch 2400", "run", "watch 2400" } },
    RuleCase { "a_run_that_lasted_ends_the_longer_wait",
        { "1", "idle", "ended", "idle", "ended", "idle", "ended", "idle", "+5", "ended", "idle",
          "ended" },
        { "watch 10", "run", "watch 10", "run", "watch 10", "run", "backoff 3 20", "watch 20",
          "run", "watch 10", "run", "watch 10" } },
    RuleCase { "a_run_the_person_ended_at_once_did_not_fail",
        { "1", "idle", "ended", "idle", "ended", "idle", "active", "ended", "idle", "ended" },
        { "watch 10", "run", "watch 10", "run", "watch 10", "run", "watch 10", "run",
          "watch 10" } },
    RuleCase { "the_longer_wait_holds_for_a_new_setting_and_a_hold_let_go",
        { "1", "idle", "ended", "idle", "ended", "idle", "ended", "2", "inhibit", "idle",
          "release" },
        { "watch 10", "run", "watch 10", "run", "watch 10", "run", "backoff 3 20", "watch 20",
          "watch 40", "watch 40" } }),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace canvasfall
