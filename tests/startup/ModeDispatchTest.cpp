/*
 * Checks chooseMode, which turns switch words into a Mode and a window id, and checks the two
 * parsers that feed it. Switch letters match ASCII case-insensitively, and Unicode blanks around a
 * switch or the id are trimmed. The id may follow a colon, a blank or come as the next word. The
 * last number in the words is read as a decimal, half to even, and is 0 when missing, negative,
 * non-finite or over 32 bits. A second run ends unless the host's dialog is open or no switch was
 * given. The desktop facts are only asked for a "/s" run.
 */
#include "startup/ModeDispatch.h"

#include "startup/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace canvasfall {
namespace {

struct DispatchCase {
    const char* name;
    // Each string is one command-line argument, so "/p 4660" in one string differs from "/p",
    // "4660" as two.
    std::vector<std::string> arguments; // UTF-8
    // What the first DesktopFacts callable answers. The cases expect it to let a second "/s" run
    // start.
    bool hostDialogOpen;
    // What the second callable answers. Only "/s" and "/screen" runs end when it is true.
    bool anotherInstance;
    Mode mode;
    // 0 wherever no usable number follows the switch, and for "/a", which ignores one.
    unsigned long windowId;
};

void PrintTo(const DispatchCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModeDispatchTest : public testing::TestWithParam<DispatchCase> { };

TEST_P(ModeDispatchTest, PicksTheModeAndWindow)
{
    const DispatchCase& c = GetParam();
    // Both lambdas capture the parameter by reference. It outlives the call, so chooseMode can
    // call them at any point.
    const DesktopFacts facts { [&] { return c.hostDialogOpen; },
        [&] { return c.anotherInstance; } };
    // chooseMode takes the arguments straight, without parseCommandLine, so only the switch words
    // are tested here.
    const ModeChoice choice = chooseMode(c.arguments, facts);
    EXPECT_EQ(choice.mode, c.mode);
    EXPECT_EQ(choice.windowId, c.windowId);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CommandLines, ModeDispatchTest, testing::Values(
    DispatchCase { "nothing", {}, false, false, Mode::Run, 0 },
    DispatchCase { "upper_case_run_in_blanks", { "  /S  " }, false, false, Mode::Run, 0 },
    DispatchCase { "blank_arguments_around_run", { " ", "/S", "" }, false, false, Mode::Run, 0 },
    DispatchCase { "screen_counts_as_run", { "/screen" }, false, false, Mode::Run, 0 },
    DispatchCase { "configure_with_colon_id", { "/c:4660" }, false, false, Mode::Configure, 4660 },
    DispatchCase { "configure_with_separate_id", { "/c", "4660" }, false, false, Mode::Configure, 4660 },
    DispatchCase { "preview_with_separate_id", { "/p", "4660" }, false, false, Mode::Preview, 4660 },
    DispatchCase { "preview_with_one_argument", { "/p 4660" }, false, false, Mode::Preview, 4660 },
    DispatchCase { "preview_with_colon_id", { "/P:4660" }, false, false, Mode::Preview, 4660 },
    DispatchCase { "preview_takes_the_last_number", { "/p 12 34" }, false, false, Mode::Preview, 34 },
    DispatchCase { "preview_rounds_to_even", { "/p 4660.5" }, false, false, Mode::Preview, 4660 },
    DispatchCase { "preview_without_number", { "/p" }, false, false, Mode::Preview, 0 },
    DispatchCase { "preview_with_word", { "/p window" }, false, false, Mode::Preview, 0 },
    DispatchCase { "preview_negative_id", { "/p -5" }, false, false, Mode::Preview, 0 },
    DispatchCase { "preview_id_beyond_32_bits", { "/p 99999999999" }, false, false, Mode::Preview, 0 },
    DispatchCase { "password", { "/A" }, false, false, Mode::Password, 0 },
    DispatchCase { "password_ignores_id", { "/a", "77" }, false, false, Mode::Password, 0 },
    DispatchCase { "dash_s_does_nothing", { "-s" }, false, false, Mode::None, 0 },
    DispatchCase { "bare_s_does_nothing", { "s" }, false, false, Mode::None, 0 },
    DispatchCase { "unknown_switch", { "/x" }, false, false, Mode::None, 0 },
    DispatchCase { "help_is_not_a_switch", { "--help", "x" }, false, false, Mode::None, 0 },
    DispatchCase { "second_run_ends", { "/s" }, false, true, Mode::None, 0 },
    DispatchCase { "second_run_with_host_dialog_starts", { "/s" }, true, true, Mode::Run, 0 },
    DispatchCase { "second_run_without_switch_starts", {}, false, true, Mode::Run, 0 },
    DispatchCase { "second_screen_run_ends", { "/screen" }, false, true, Mode::None, 0 },
    DispatchCase { "second_configure_opens", { "/c" }, false, true, Mode::Configure, 0 },
    DispatchCase { "second_preview_opens", { "/p 9" }, false, true, Mode::Preview, 9 },
    // Blanks are Unicode's too, while upper and lower case count only for ASCII letters.
    DispatchCase { "no_break_and_ideographic_spaces_around_run", { "\u00A0/S\u3000" }, false, false, Mode::Run, 0 },
    DispatchCase { "preview_id_before_a_no_break_space", { "/p 4660\u00A0" }, false, false, Mode::Preview, 4660 },
    DispatchCase { "preview_id_after_a_no_break_space", { "/p\u00A04660" }, false, false, Mode::Preview, 4660 },
    DispatchCase { "long_s_is_no_run", { "/\u017F" }, false, false, Mode::None, 0 },
    DispatchCase { "accented_capital_is_no_switch", { "/\u00C1" }, false, false, Mode::None, 0 },
    // The number at the end as the host may write it, and what is not one.
    DispatchCase { "preview_exponent_in_upper_case", { "/P 4.66E3" }, false, false, Mode::Preview, 4660 },
    DispatchCase { "preview_id_with_plus_and_point", { "/p +.5e1" }, false, false, Mode::Preview, 5 },
    DispatchCase { "preview_id_with_trailing_point", { "/p 77." }, false, false, Mode::Preview, 77 },
    DispatchCase { "preview_hex_reads_its_decimal_tail", { "/p 0x10" }, false, false, Mode::Preview, 10 },
    DispatchCase { "preview_point_alone", { "/p ." }, false, false, Mode::Preview, 0 },
    DispatchCase { "preview_exponent_without_digits", { "/p 5e" }, false, false, Mode::Preview, 0 },
    DispatchCase { "preview_infinity_is_no_number", { "/p inf" }, false, false, Mode::Preview, 0 },
    DispatchCase { "preview_largest_window_id", { "/p 4294967295.4" }, false, false, Mode::Preview, 4294967295 },
    DispatchCase { "preview_id_beyond_doubles", { "/p 1e999" }, false, false, Mode::Preview, 0 }),
    [](const testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(ModeDispatch, AsksAboutTheDesktopOnlyForASwitchedRun)
{
    // Counts calls to either fact, so the test can tell whether chooseMode asked at all.
    int questions = 0;
    const DesktopFacts facts { [&] {
                                  ++questions;
                                  return false;
                              },
        [&] {
            ++questions;
            return false;
        } };
    // Each string becomes a one-word argument list. An empty word counts as a run with no switch,
    // and still asks nothing.
    for (const char* line : { "", "/c", "/p 5", "/a", "/x" })
        chooseMode({ line }, facts);
    EXPECT_EQ(questions, 0);
    // Only the run switch has to know whether another instance is running or the host's dialog is
    // open.
    chooseMode({ "/s" }, facts);
    EXPECT_GT(questions, 0);
}

// The command line as Windows reads it, against the one of the X11 hosts: an X11 host's way of
// starting a run opens nothing where only Windows' switch table counts, while the options after
// a switch of that table still stand in for settings.
TEST(ModeDispatch, OnlyTheSwitchTableOpensAnythingOnWindows)
{
    const DesktopFacts noFacts { [] { return false; }, [] { return false; } };
    // x11 is the mode expected after parseCommandLine, and windows the one after
    // parseHostSwitches. overrides tells whether parseHostSwitches kept any setting options.
    struct Case {
        std::vector<std::string> arguments;
        Mode x11;
        Mode windows;
        bool overrides;
    };
    // Alone, the X11 hosts' options give a run under parseCommandLine but nothing under
    // parseHostSwitches. After one of the switches they are accepted, and "--delay 7" still counts
    // as a setting there.
    const Case cases[] = {
        { { "-root" }, Mode::Run, Mode::None, false },
        { { "--root" }, Mode::Run, Mode::None, false },
        { { "--delay", "7" }, Mode::Run, Mode::None, true },
        { { "--window-id", "0x401027" }, Mode::Run, Mode::None, false },
        { {}, Mode::Run, Mode::Run, false },
        { { "/s" }, Mode::Run, Mode::Run, false },
        { { "/S", "--delay", "7" }, Mode::Run, Mode::Run, true },
        { { "/s", "--root", "--window-id", "5" }, Mode::Run, Mode::Run, false },
        { { "/c:4660" }, Mode::Configure, Mode::Configure, false },
        { { "/p", "4660" }, Mode::Preview, Mode::Preview, false },
        { { "/a" }, Mode::Password, Mode::Password, false },
    };
    for (const Case& c : cases) {
        // Only used to label a failing row with its arguments.
        const std::string line = joinWords(c.arguments);
        const CommandLine x11 = parseCommandLine(c.arguments, std::nullopt);
        // ASSERT ends the test at the first rejected row, since its switch words would mean
        // nothing.
        ASSERT_TRUE(x11.error.empty()) << line << ": " << x11.error;
        EXPECT_EQ(chooseMode(x11.switchWords, noFacts).mode, c.x11) << line;

        const CommandLine windows = parseHostSwitches(c.arguments);
        EXPECT_TRUE(windows.error.empty()) << line;
        EXPECT_EQ(chooseMode(windows.switchWords, noFacts).mode, c.windows) << line;
        // Placement stays full screen even for "--root" and "--window-id", which parseHostSwitches
        // does not apply.
        EXPECT_EQ(windows.placement, Placement::FullScreen) << line;
        EXPECT_EQ(!windows.overrides.isEmpty(), c.overrides) << line;
    }
    // The id in the colon form survives parseHostSwitches: "/c:4660" gives window 4660.
    EXPECT_EQ(chooseMode(parseHostSwitches({ "/c:4660" }).switchWords, noFacts).windowId, 4660u);
}

} // namespace
} // namespace canvasfall
