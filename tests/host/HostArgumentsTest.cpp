/*
 * Table-driven tests of parseHostArguments, which is given the command-line arguments and the
 * XSCREENSAVER_WINDOW value, or no value when that variable is absent. From these it picks where
 * the program shows itself: a host window, the root window, or full screen. Each case states the
 * expected placement, the window id, and whether an error text should come back. A second test
 * checks isHostCommandLine, which separates the host's option forms from the slash and
 * single-letter switches.
 */
#include "startup/HostArguments.h"

#include <gtest/gtest.h>

using namespace canvasfall;

namespace {

// The expected window id is only compared when the placement is HostWindow, and nothing after the
// error flag is compared when an error is expected.
struct ArgumentCase {
    const char* name;
    QStringList arguments;
    std::optional<QString> xscreensaverWindow;
    Placement placement;
    unsigned long windowId;
    bool error;
};

// Lets googletest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ArgumentCase& argumentCase, std::ostream* out)
{
    *out << argumentCase.name;
}

class HostArgumentsTest : public ::testing::TestWithParam<ArgumentCase> { };

TEST_P(HostArgumentsTest, ChoosesTheWindow)
{
    const ArgumentCase& c = GetParam();
    const HostArguments result = parseHostArguments(c.arguments, c.xscreensaverWindow);
    // The parser reports failure through a non-empty error string; streaming that string makes a
    // mismatch show the parser's own message.
    EXPECT_EQ(!result.error.isEmpty(), c.error) << result.error.toStdString();
    if (c.error)
        return;
    EXPECT_EQ(result.placement, c.placement);
    if (c.placement == Placement::HostWindow) {
        EXPECT_EQ(result.windowId, c.windowId);
    }
}

// An empty optional stands for the variable being absent, which is not the same as the variable
// being set to text that fails to parse.
const std::optional<QString> Unset;

// The case name doubles as the test name, so each name must be unique and a valid identifier. For
// example, 0x100000000 is one past the largest 32-bit value and is refused, while --root with the
// variable set yields that variable's id unless an explicit --window-id is also given.
INSTANTIATE_TEST_SUITE_P(Forms, HostArgumentsTest,
    ::testing::Values(ArgumentCase { "DecimalWindowId", { "--window-id", "4660" }, Unset,
                          Placement::HostWindow, 4660, false },
        ArgumentCase { "HexWindowId", { "--window-id", "0x401027" }, Unset, Placement::HostWindow,
            0x401027, false },
        ArgumentCase { "UpperCaseHex", { "--window-id", "0X60000F" }, Unset, Placement::HostWindow,
            0x60000F, false },
        ArgumentCase { "SingleDashWindowId", { "-window-id", "0x1234" }, Unset,
            Placement::HostWindow, 0x1234, false },
        ArgumentCase { "RootWithVariable", { "--root" }, QString("0x60000F"), Placement::HostWindow,
            0x60000F, false },
        ArgumentCase { "SingleDashRootWithVariable", { "-root" }, QString("0x60000f"),
            Placement::HostWindow, 0x60000F, false },
        ArgumentCase { "DecimalVariable", { "--root" }, QString("6291471"), Placement::HostWindow,
            6291471, false },
        ArgumentCase {
            "RootWithoutVariable", { "--root" }, Unset, Placement::RootWindow, 0, false },
        // The host's settings dialog appends its preview window to the program's own line.
        ArgumentCase { "WindowIdAfterRootWins", { "--root", "--window-id", "0x401027" },
            QString("0x60000F"), Placement::HostWindow, 0x401027, false },
        ArgumentCase { "WindowIdBeforeRootWins", { "-window-id", "77", "-root" }, Unset,
            Placement::HostWindow, 77, false },
        ArgumentCase { "OptionsOnlyRunFullScreen", { "--speed", "30000" }, QString("0x60000F"),
            Placement::FullScreen, 0, false },
        ArgumentCase { "VariableAloneIsNotEnough", { "--no-music" }, QString("0x60000F"),
            Placement::FullScreen, 0, false },
        ArgumentCase { "MissingId", { "--window-id" }, Unset, Placement::FullScreen, 0, true },
        ArgumentCase { "TextId", { "--window-id", "abc" }, Unset, Placement::FullScreen, 0, true },
        ArgumentCase { "ZeroId", { "--window-id", "0" }, Unset, Placement::FullScreen, 0, true },
        ArgumentCase {
            "NegativeId", { "--window-id", "-5" }, Unset, Placement::FullScreen, 0, true },
        ArgumentCase { "IdBeyond32Bits", { "--window-id", "0x100000000" }, Unset,
            Placement::FullScreen, 0, true },
        ArgumentCase { "HexWithoutPrefix", { "--window-id", "60000F" }, Unset,
            Placement::FullScreen, 0, true },
        ArgumentCase {
            "BadVariable", { "--root" }, QString("window"), Placement::FullScreen, 0, true },
        ArgumentCase {
            "UnknownOption", { "--root", "--sparkle" }, Unset, Placement::FullScreen, 0, true }),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) { return info.param.name; });

// Options with one or two dashes count as host forms, even ones that name no window. An empty
// line, slash switches, -s, a line that starts with /p, and three dashes do not.
TEST(HostCommandLine, OnlyTheHostFormsLeaveTheSwitchRules)
{
    EXPECT_TRUE(isHostCommandLine({ "--root" }));
    EXPECT_TRUE(isHostCommandLine({ "-window-id", "12" }));
    EXPECT_TRUE(isHostCommandLine({ "--no-clock" }));
    EXPECT_TRUE(isHostCommandLine({ "--help" }));
    EXPECT_FALSE(isHostCommandLine({}));
    EXPECT_FALSE(isHostCommandLine({ "/s" }));
    EXPECT_FALSE(isHostCommandLine({ "-s" }));
    EXPECT_FALSE(isHostCommandLine({ "/p", "--root" }));
    EXPECT_FALSE(isHostCommandLine({ "---root" }));
}

} // namespace
