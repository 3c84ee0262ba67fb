#include "setup/SettingSaver.h"

#include "MemoryFiles.h"
#include "RecordingPrompts.h"
#include "store/SettingsFile.h"

#include <gtest/gtest.h>

namespace canvasfall {
namespace {

TEST(SettingSaver, AFailureIsToldOnceAndTheStoreShownAgain)
{
    testing::MemoryFiles files;
    SettingsFile store(files, "/config/Canvasfall.ini");
    testing::RecordingPrompts prompts;
    SettingSaver saver(store, prompts);
    int shown = 0;
    // Showing the store moves a control, which writes again while the first message is open.
    saver.setShowStoredValues([&] {
        ++shown;
        EXPECT_FALSE(saver.write("Speed", 7));
    });

    EXPECT_TRUE(saver.write("Speed", 6));
    EXPECT_EQ(store.read("Speed", ""), "6");
    files.writeFailure = "No space left on device";
    EXPECT_FALSE(saver.write("Speed", "9"));

    EXPECT_EQ(shown, 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, DialogPrompts::Icon::Warning);
    EXPECT_EQ(prompts.messages[0].text,
        "The setting Speed could not be saved as \"9\".\n\nCould not write "
        "/config/Canvasfall.ini: No space left on device");
    EXPECT_EQ(store.read("Speed", ""), "6");

    // The next failure, once the first message is closed, is told again.
    EXPECT_FALSE(saver.write("Delay", 3));
    EXPECT_EQ(prompts.messages.size(), 2u);
}

} // namespace
} // namespace canvasfall
