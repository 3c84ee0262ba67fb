/*
 * Tests parseCommandLine through two tables of parameterized cases and a few plain tests. The
 * window cases check how --window-id, --root and the XSCREENSAVER_WINDOW value pick a placement
 * and a window id, and which ids are refused. The line cases hand the parsed switch words to
 * chooseMode and compare the settings overrides as sorted "Key=value" strings. Refusals are
 * matched by substring, so each case names only the words its error must hold. The last tests
 * check where help and version are found and that the usage text names every form and range.
 */
#include "startup/CommandLine.h"

#include "startup/ModeDispatch.h"
#include "store/SettingsTable.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace canvasfall;

namespace {

// An unset XSCREENSAVER_WINDOW value, passed wherever a case gives no variable.
const std::optional<std::string> Unset;

// One way of choosing the window: the arguments and variable given, and the placement, id and
// error expected from them.
struct WindowCase {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<std::string> xscreensaverWindow;
    Placement placement;
    // Only compared when placement is HostWindow; the other cases carry 0.
    unsigned long windowId;
    // When true, nothing else in the case is checked.
    bool error;
};

// gtest calls PrintTo to show a parameter, so a failing case is reported by its name rather than
// by its fields.
void PrintTo(const WindowCase& windowCase, std::ostream* out)
{
    *out << windowCase.name;
}

class CommandLineWindowTest : public ::testing::TestWithParam<WindowCase> { };

TEST_P(CommandLineWindowTest, ChoosesTheWindow)
{
    const WindowCase& c = GetParam();
    const CommandLine result = parseCommandLine(c.arguments, c.xscreensaverWindow);
    // The error text is streamed into the failure, so a wrong refusal shows its reason.
    EXPECT_EQ(!result.error.empty(), c.error) << result.error;
    if (c.error)
        return;
    EXPECT_EQ(result.placement, c.placement);
    if (c.placement == Placement::HostWindow) {
        EXPECT_EQ(result.windowId, c.windowId);
    }
}

// Each case's name becomes its test name through the lambda at the end, so names must be unique
// identifiers. The cases expect --window-id to win over --root whichever comes first. They expect
// --root to take its id from the variable and fall back to the root window without one, and a
// variable alone to leave a full-screen run. Hex needs its prefix: "0x401027" gives 0x401027,
// while "60000F" is refused.
INSTANTIATE_TEST_SUITE_P(Forms, CommandLineWindowTest,
    ::testing::Values(WindowCase { "DecimalWindowId", { "--window-id", "4660" }, Unset,
                          Placement::HostWindow, 4660, false },
        WindowCase { "HexWindowId", { "--window-id", "0x401027" }, Unset, Placement::HostWindow,
            0x401027, false },
        WindowCase { "UpperCaseHex", { "--window-id", "0X60000F" }, Unset, Placement::HostWindow,
            0x60000F, false },
        WindowCase { "SingleDashWindowId", { "-window-id", "0x1234" }, Unset, Placement::HostWindow,
            0x1234, false },
        WindowCase { "RootWithVariable", { "--root" }, std::string("0x60000F"),
            Placement::HostWindow, 0x60000F, false },
        WindowCase { "SingleDashRootWithVariable", { "-root" }, std::string("0x60000f"),
            Placement::HostWindow, 0x60000F, false },
        WindowCase { "DecimalVariable", { "--root" }, std::string("6291471"), Placement::HostWindow,
            6291471, false },
        WindowCase { "RootWithoutVariable", { "--root" }, Unset, Placement::RootWindow, 0, false },
        // The host's settings dialog appends its preview window to the program's own line.
        WindowCase { "WindowIdAfterRootWins", { "--root", "--window-id", "0x401027" },
            std::string("0x60000F"), Placement::HostWindow, 0x401027, false },
        WindowCase { "WindowIdBeforeRootWins", { "-window-id", "77", "-root" }, Unset,
            Placement::HostWindow, 77, false },
        WindowCase { "RootAfterRunSwitch", { "/s", "--root" }, std::string("0x60000F"),
            Placement::HostWindow, 0x60000F, false },
        WindowCase { "OptionsOnlyRunFullScreen", { "--speed", "30000" }, std::string("0x60000F"),
            Placement::FullScreen, 0, false },
        WindowCase { "VariableAloneIsNotEnough", { "--no-music" }, std::string("0x60000F"),
            Placement::FullScreen, 0, false },
        WindowCase { "MissingId", { "--window-id" }, Unset, Placement::FullScreen, 0, true },
        WindowCase { "TextId", { "--window-id", "abc" }, Unset, Placement::FullScreen, 0, true },
        WindowCase { "ZeroId", { "--window-id", "0" }, Unset, Placement::FullScreen, 0, true },
        WindowCase { "NegativeId", { "--window-id", "-5" }, Unset, Placement::FullScreen, 0, true },
        WindowCase { "IdBeyond32Bits", { "--window-id", "0x100000000" }, Unset,
            Placement::FullScreen, 0, true },
        WindowCase { "HexWithoutPrefix", { "--window-id", "60000F" }, Unset, Placement::FullScreen,
            0, true },
        WindowCase { "UnicodeBlanksAroundId", { "--window-id", "\u00A04660\u2003" }, Unset,
            Placement::HostWindow, 4660, false },
        WindowCase { "LargestId", { "--window-id", "0xFFFFFFFF" }, Unset, Placement::HostWindow,
            0xFFFFFFFF, false },
        WindowCase {
            "HexPrefixAlone", { "--window-id", "0x" }, Unset, Placement::FullScreen, 0, true },
        WindowCase { "SignedId", { "--window-id", "+5" }, Unset, Placement::FullScreen, 0, true },
        WindowCase { "IdBeyond64Bits", { "--window-id", "99999999999999999999999" }, Unset,
            Placement::FullScreen, 0, true },
        WindowCase {
            "BadVariable", { "--root" }, std::string("window"), Placement::FullScreen, 0, true }),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// What a whole command line does: the mode its switch selects, the settings it stands in for,
// or the one line that refuses it.
struct LineCase {
    // Used as the test name, so it must be unique among the cases.
    const char* name;
    std::vector<std::string> arguments;
    Mode mode; // with no other instance and no host dialog
    std::vector<std::string> overrides; // "Key=value", every one the line gives
    const char* refusal; // empty: accepted; else words the error must hold
};

// As for WindowCase, failures name the case.
void PrintTo(const LineCase& lineCase, std::ostream* out)
{
    *out << lineCase.name;
}

class CommandLineTest : public ::testing::TestWithParam<LineCase> { };

TEST_P(CommandLineTest, IsFollowedOrRefusedWithItsReason)
{
    const LineCase& c = GetParam();
    const CommandLine result = parseCommandLine(c.arguments, Unset);
    // A non-empty refusal means the line must fail. The check is a substring search, so
    // FilterNotANumber's "from 0 to 500, not \"abc\"" matches inside the whole sentence about
    // --filter.
    if (*c.refusal) {
        EXPECT_NE(result.error.find(c.refusal), std::string::npos)
            << "refused with \"" << result.error << "\"";
        return;
    }
    // ASSERT stops the test here, since a mode and overrides mean nothing for a refused line.
    ASSERT_TRUE(result.error.empty()) << result.error;
    // Both questions the mode choice may ask are answered false, the situation every case's mode
    // assumes.
    const DesktopFacts noFacts { [] { return false; }, [] { return false; } };
    EXPECT_EQ(chooseMode(result.switchWords, noFacts).mode, c.mode);

    std::vector<std::string> given;
    // Walks the whole settings table so that an override the case did not list shows up as a
    // difference, not only a missing one.
    for (const SettingSpec& setting : settingsTable()) {
        if (const std::optional<std::string> value = result.overrides.value(setting.key))
            given.push_back(std::string(setting.key) + "=" + *value);
    }
    std::vector<std::string> expected = c.overrides;
    // Sorting both sides makes the comparison ignore the order of the table and of the case's
    // list.
    std::sort(given.begin(), given.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(given, expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTest, ::testing::Values(
    LineCase { "OptionsAfterRunSwitch", { "/s", "--delay", "300", "--no-music" }, Mode::Run, { "Delay=300", "Music=0" }, "" },
    LineCase { "OptionsBeforeRunSwitch", { "--delay", "300", "/S", "-no-music" }, Mode::Run, { "Delay=300", "Music=0" }, "" },
    LineCase { "OptionsAroundRunSwitch", { "--clock", "/s", "--technique", "4" }, Mode::Run, { "Calendar=1", "Paint=4" }, "" },
    LineCase { "OptionsWithoutSwitch", { "--filter", "0", "--background", "2" }, Mode::Run, { "BG=2", "Filter=0" }, "" },
    LineCase { "BlanksAroundValue", { "--speed", " 30000 " }, Mode::Run, { "Speed=30000" }, "" },
    LineCase { "UnicodeBlanksAroundValue", { "--speed", "\u00A030000\u2003" }, Mode::Run, { "Speed=30000" }, "" },
    LineCase { "LastOfTwoSwitchesWins", { "--music", "--clock", "--no-music", "-clock" }, Mode::Run, { "Calendar=1", "Music=0" }, "" },
    LineCase { "BothEndsOfARange", { "--delay", "1", "--speed", "30000" }, Mode::Run, { "Delay=1", "Speed=30000" }, "" },
    LineCase { "SwitchesKeepTheirRules", { "/c:4660" }, Mode::Configure, {}, "" },
    LineCase { "UnknownSlashSwitchEndsQuietly", { "/x" }, Mode::None, {}, "" },
    LineCase { "UnknownSlashSwitchWithOptions", { "/x", "--no-music" }, Mode::None, { "Music=0" }, "" },
    LineCase { "UnknownLongOption", { "--bogus" }, Mode::None, {}, "unknown option \"--bogus\"" },
    LineCase { "UnknownOptionAfterSwitch", { "/s", "--settings" }, Mode::None, {}, "unknown option \"--settings\"" },
    LineCase { "SingleLetterDashSwitch", { "-s" }, Mode::None, {}, "unknown option \"-s\"" },
    LineCase { "ThreeDashes", { "---root" }, Mode::None, {}, "unknown option \"---root\"" },
    LineCase { "OptionNamesAreExact", { "--Delay", "5" }, Mode::None, {}, "unknown option \"--Delay\"" },
    LineCase { "FilterAboveTheDialogsRange", { "--filter", "9999" }, Mode::None, {}, "--filter needs a whole number from 0 to 500, not \"9999\"" },
    LineCase { "FilterNotANumber", { "/s", "--filter", "abc" }, Mode::None, {}, "from 0 to 500, not \"abc\"" },
    LineCase { "WordBeyondAsciiQuotedWhole", { "--filter", "élevé" }, Mode::None, {}, "not \"élevé\"" },
    LineCase { "FilterBeyondSixteenBits", { "--filter", "99999999999" }, Mode::None, {}, "from 0 to 500" },
    LineCase { "DelayZero", { "--delay", "0" }, Mode::None, {}, "--delay needs a whole number from 1 to 300" },
    LineCase { "SpeedBelowOne", { "-speed", "-1" }, Mode::None, {}, "-speed needs a whole number from 1 to 30000" },
    LineCase { "TechniqueFive", { "--technique", "5" }, Mode::None, {}, "from 0 to 4" },
    LineCase { "BackgroundThree", { "--background", "3" }, Mode::None, {}, "from 0 to 2" },
    LineCase { "FractionRefused", { "--filter", "1.5" }, Mode::None, {}, "--filter" },
    LineCase { "MissingValue", { "--speed" }, Mode::None, {}, "--speed needs a whole number from 1 to 30000" },
    LineCase { "OptionIsNoValue", { "--technique", "--root" }, Mode::None, {}, "--technique" },
    LineCase { "RunOptionWithDialog", { "/c", "--delay", "5" }, Mode::None, {}, "--delay is for a run, not for \"/c\"" },
    LineCase { "WindowWithPreview", { "--root", "/p", "12" }, Mode::None, {}, "--root is for a run, not for \"/p 12\"" },
    LineCase { "RunOptionWithPassword", { "/a", "--no-music" }, Mode::None, {}, "--no-music is for a run" }),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });
// clang-format on

TEST(CommandLine, HelpAndVersionAreAskedAnywhereButAnErrorComesFirst)
{
    // -h is a help form as well as --help and -help, and it is found even after a preview switch
    // with its id.
    EXPECT_TRUE(parseCommandLine({ "--help" }, Unset).help);
    EXPECT_TRUE(parseCommandLine({ "/s", "-help" }, Unset).help);
    EXPECT_TRUE(parseCommandLine({ "-h" }, Unset).help);
    EXPECT_TRUE(parseCommandLine({ "/p", "4660", "-h" }, Unset).help);
    EXPECT_TRUE(parseCommandLine({ "--version" }, Unset).version);
    // --version next to a switch is no error.
    EXPECT_TRUE(parseCommandLine({ "/c", "--version" }, Unset).error.empty());
    // An unknown option is still an error when --version comes before it, so the error is expected
    // to be reported ahead of the version.
    EXPECT_FALSE(parseCommandLine({ "--version", "--bogus" }, Unset).error.empty());
    // Only the prefix is fixed, so the last part of the version may change without touching this
    // test.
    EXPECT_TRUE(versionText().starts_with("canvasfall 1.1."));
}

TEST(CommandLine, HelpNamesEveryFormAndTheDialogsRanges)
{
    // Only the presence of each form and range is checked, not their layout or order.
    const std::string text = usageText("canvasfall");
    for (const char* form : { "/s", "/p ID", "/c", "/c:ID", "/a", "-h", "--help", "--version",
             "--root", "--window-id ID", "--no-music", "--filter N" })
        EXPECT_NE(text.find(form), std::string::npos) << form;
    // Ranges come from the settings table, so the help must follow any change to a minimum or
    // maximum, as Filter's 0 to 500 in the cases above.
    for (const char* key : { Key::Filter, Key::Speed, Key::Delay, Key::Paint, Key::BG }) {
        const SettingSpec* setting = findSetting(key);
        ASSERT_TRUE(setting);
        // Written as "minimum to maximum", the same wording the refusals above use.
        const std::string range
            = std::to_string(setting->minimum) + " to " + std::to_string(setting->maximum);
        EXPECT_NE(text.find(range), std::string::npos) << key;
    }
}

} // namespace
