/*
 * Table-driven check of isSettingsPreview: each case gives a window rectangle and the known screen
 * rectangles, and the expected answer says whether the window counts as a settings-dialog preview
 * rather than a blanked screen.
 */
#include "platform/qt/system/SettingsPreview.h"

#include <gtest/gtest.h>

namespace canvasfall {
namespace {

struct PreviewCase {
    const char* name;
    QRect window;
    QList<QRect> screens;
    bool preview;
};

// Lets GoogleTest print a case by its name in test names and failure messages.
void PrintTo(const PreviewCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsPreviewTest : public testing::TestWithParam<PreviewCase> { };

TEST_P(SettingsPreviewTest, IsAWindowSmallerThanItsScreen)
{
    const PreviewCase& c = GetParam();
    EXPECT_EQ(isSettingsPreview(c.window, c.screens), c.preview);
}

// Right begins where Left ends, at x 1920, so the two form a side-by-side desktop 4480 pixels
// wide.
const QRect Left(0, 0, 1920, 1080);
const QRect Right(1920, 0, 2560, 1440);

// clang-format off
INSTANTIATE_TEST_SUITE_P(Windows, SettingsPreviewTest, testing::Values(
    PreviewCase { "whole_screen", Left, { Left }, false },
    PreviewCase { "dialog_preview", QRect(700, 400, 320, 240), { Left }, true },
    PreviewCase { "narrower_only", QRect(0, 0, 1900, 1080), { Left }, true },
    // With two monitors the host blanks each with a window of its own size, smaller than the
    // desktop the two make.
    PreviewCase { "second_monitor_blanked", Right, { Left, Right }, false },
    PreviewCase { "first_monitor_blanked", Left, { Left, Right }, false },
    PreviewCase { "preview_on_second_monitor", QRect(2500, 300, 400, 300), { Left, Right }, true },
    PreviewCase { "off_every_screen", QRect(9000, 0, 300, 200), { Left }, true },
    PreviewCase { "no_screens_known", QRect(0, 0, 300, 200), {}, false }),
    [](const testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace canvasfall
