#include "startup/ModeDispatch.h"

#include <gtest/gtest.h>

namespace canvasfall {
namespace {

struct DispatchCase {
    const char* name;
    QStringList arguments;
    bool hostDialogOpen;
    bool anotherInstance;
    Mode mode;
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
    const DesktopFacts facts { [&] { return c.hostDialogOpen; },
        [&] { return c.anotherInstance; } };
    const ModeChoice choice = chooseMode(c.arguments, facts);
    EXPECT_EQ(choice.mode, c.mode);
    EXPECT_EQ(choice.windowId, c.windowId);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CommandLines, ModeDispatchTest, testing::Values(
    DispatchCase { "nothing", {}, false, false, Mode::Run, 0 },
    DispatchCase { "upper_case_run_in_blanks", { QStringLiteral("  /S  ") }, false, false, Mode::Run, 0 },
    DispatchCase { "blank_arguments_around_run", { QStringLiteral(" "), QStringLiteral("/S"), QStringLiteral("") }, false, false, Mode::Run, 0 },
    DispatchCase { "screen_counts_as_run", { QStringLiteral("/screen") }, false, false, Mode::Run, 0 },
    DispatchCase { "configure_with_colon_id", { QStringLiteral("/c:4660") }, false, false, Mode::Configure, 0 },
    DispatchCase { "configure_with_separate_id", { QStringLiteral("/c"), QStringLiteral("4660") }, false, false, Mode::Configure, 0 },
    DispatchCase { "preview_with_separate_id", { QStringLiteral("/p"), QStringLiteral("4660") }, false, false, Mode::Preview, 4660 },
    DispatchCase { "preview_with_one_argument", { QStringLiteral("/p 4660") }, false, false, Mode::Preview, 4660 },
    DispatchCase { "preview_with_colon_id", { QStringLiteral("/P:4660") }, false, false, Mode::Preview, 4660 },
    DispatchCase { "preview_takes_the_last_number", { QStringLiteral("/p 12 34") }, false, false, Mode::Preview, 34 },
    DispatchCase { "preview_rounds_to_even", { QStringLiteral("/p 4660.5") }, false, false, Mode::Preview, 4660 },
    DispatchCase { "preview_without_number", { QStringLiteral("/p") }, false, false, Mode::Preview, 0 },
    DispatchCase { "preview_with_word", { QStringLiteral("/p window") }, false, false, Mode::Preview, 0 },
    DispatchCase { "preview_negative_id", { QStringLiteral("/p -5") }, false, false, Mode::Preview, 0 },
    DispatchCase { "preview_id_beyond_32_bits", { QStringLiteral("/p 99999999999") }, false, false, Mode::Preview, 0 },
    DispatchCase { "password", { QStringLiteral("/A") }, false, false, Mode::Password, 0 },
    DispatchCase { "password_ignores_id", { QStringLiteral("/a"), QStringLiteral("77") }, false, false, Mode::Password, 0 },
    DispatchCase { "dash_s_does_nothing", { QStringLiteral("-s") }, false, false, Mode::None, 0 },
    DispatchCase { "bare_s_does_nothing", { QStringLiteral("s") }, false, false, Mode::None, 0 },
    DispatchCase { "unknown_switch", { QStringLiteral("/x") }, false, false, Mode::None, 0 },
    DispatchCase { "help_is_not_a_switch", { QStringLiteral("--help"), QStringLiteral("x") }, false, false, Mode::None, 0 },
    DispatchCase { "second_run_ends", { QStringLiteral("/s") }, false, true, Mode::None, 0 },
    DispatchCase { "second_run_with_host_dialog_starts", { QStringLiteral("/s") }, true, true, Mode::Run, 0 },
    DispatchCase { "second_run_without_switch_starts", {}, false, true, Mode::Run, 0 },
    DispatchCase { "second_screen_run_ends", { QStringLiteral("/screen") }, false, true, Mode::None, 0 },
    DispatchCase { "second_configure_opens", { QStringLiteral("/c") }, false, true, Mode::Configure, 0 },
    DispatchCase { "second_preview_opens", { QStringLiteral("/p 9") }, false, true, Mode::Preview, 9 }),
    [](const testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(ModeDispatch, AsksAboutTheDesktopOnlyForASwitchedRun)
{
    int questions = 0;
    const DesktopFacts facts { [&] {
                                  ++questions;
                                  return false;
                              },
        [&] {
            ++questions;
            return false;
        } };
    for (const char* line : { "", "/c", "/p 5", "/a", "/x" })
        chooseMode({ QString::fromLatin1(line) }, facts);
    EXPECT_EQ(questions, 0);
    chooseMode({ QStringLiteral("/s") }, facts);
    EXPECT_GT(questions, 0);
}

} // namespace
} // namespace canvasfall
