/*
 * Checks the pure text mapping of the sound-off setting: stored text to what the box shows, the
 * list of choices offered for a shown value, and a chosen entry back to the text that is stored.
 */
#include "setup/SettingDisplay.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

using Entries = std::vector<std::string>;

TEST(SoundOffDisplay, ShowsWhatTheScreensaverWillDo)
{
    // Each case pairs stored text, or none, with the text shown; zero, a negative number and text
    // that is not a number all show Never, and the spaces around 45 are dropped.
    const struct {
        std::optional<std::string> stored;
        const char* shown;
    } cases[] = {
        { std::nullopt, "1" }, // the screensaver reads a missing key as one minute
        { "0", "Never" },
        { "-5", "Never" },
        { "soon", "Never" },
        { " 45 ", "45" },
        { "7", "7" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(soundOffDisplayText(c.stored), c.shown) << c.stored.value_or("(missing)");
}

TEST(SoundOffDisplay, AShownNumberOutsideTheListTakesItsPlaceAmongTheEntries)
{
    const Entries entries = soundOffEntries();
    ASSERT_EQ(entries.front(), SoundOffNever);
    EXPECT_EQ(soundOffChoices("45"), entries);
    EXPECT_EQ(soundOffChoices("Never"), entries);

    const struct {
        const char* shown;
        const char* before; // the entry it comes after
    } cases[] = { { "7", "5" }, { "999", "480" }, { "121", "120" } };
    // A shown number outside the standard entries adds exactly one entry, placed straight after
    // the entry below it: 7 after 5, 121 after 120 and 999 after 480.
    for (const auto& c : cases) {
        const Entries choices = soundOffChoices(c.shown);
        ASSERT_EQ(choices.size(), entries.size() + 1) << c.shown;
        const auto at = std::find(choices.begin(), choices.end(), c.shown);
        ASSERT_NE(at, choices.end()) << c.shown;
        EXPECT_EQ(*(at - 1), c.before) << c.shown;
    }
    EXPECT_EQ(soundOffStoredText("Never"), "0");
    EXPECT_EQ(soundOffStoredText("90"), "90");
}

} // namespace
} // namespace canvasfall
