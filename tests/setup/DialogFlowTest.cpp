/*
 * Drives DialogFlow over testing::MemoryFiles and testing::RecordingPrompts, which log every
 * message, queued answer, opened address and opened file. The fixture builds one flow over a
 * settings file and a guide path in the temp folder. It hooks the callback that asks the controls
 * to show the stored values, so a test can tell whether that happened before or after a message.
 * Tests cover restoring settings, the question before closing with an empty picture list, opening
 * the website and the guide, and the About box.
 */
#include "setup/DialogFlow.h"

#include "MemoryFiles.h"
#include "RecordingPrompts.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <fstream>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

using Icon = DialogPrompts::Icon;

class DialogFlowTest : public ::testing::Test {
protected:
    // SettingsPlace::File selects the file wording of messages; the registry test passes Registry
    // and false and gets other wording.
    DialogFlowTest()
        : flow(store, prompts, guide, { DialogTexts::SettingsPlace::File, true })
    {
        // Records the message count at each call, so an entry of 0 means the controls were
        // refreshed before any box appeared.
        flow.setShowStoredValues([this] { shownAfter.push_back(prompts.messages.size()); });
    }

    const std::filesystem::path guide
        = std::filesystem::temp_directory_path() / "canvasfall-dialog-flow-guide.html";
    testing::MemoryFiles files;
    SettingsFile store { files, "/config/Canvasfall.ini" };
    testing::RecordingPrompts prompts;
    DialogFlow flow;
    // How many messages had been given each time the controls were asked to show the store.
    std::vector<std::size_t> shownAfter;
};

TEST_F(DialogFlowTest, RestoreWritesTheFirstRunValuesShowsThemAndThenSaysSo)
{
    store.write(Key::Speed, "5");
    store.write(Key::SoundOff, "30");
    flow.restoreSettings();

    EXPECT_EQ(store.read(Key::Speed, ""), "24080");
    EXPECT_EQ(store.read(Key::SoundOff, ""), "30");
    // The vector holds a single 0, so the store was shown once and before the message; showing it
    // after the message would record 1.
    EXPECT_EQ(shownAfter, std::vector<std::size_t>({ 0 }));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, Icon::Information);
    EXPECT_EQ(prompts.messages[0].title, "Orvanta Canvasfall");
    EXPECT_EQ(prompts.messages[0].text, "Settings have been restored");
}

TEST_F(DialogFlowTest, RestoreThatCannotWriteShowsTheStoreAndTellsWhy)
{
    // Every write now fails with this text, which the warning quotes after the file's path.
    files.writeFailure = "No space left on device";
    flow.restoreSettings();

    // Even when nothing could be written the controls are refreshed, and this happens before the
    // warning.
    EXPECT_EQ(shownAfter, std::vector<std::size_t>({ 0 }));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, Icon::Warning);
    EXPECT_EQ(prompts.messages[0].text,
        "The settings could not all be restored.\n\nCould not write /config/Canvasfall.ini: No "
        "space left on device");
}

TEST_F(DialogFlowTest, LeavingAsksOnlyWhenTheListIsEmpty)
{
    // With zero pictures the flow asks and returns the answer. With any count above zero it allows
    // closing without asking, so the 12-picture case needs no queued answer.
    const struct {
        int pictures;
        std::deque<bool> answers;
        bool allowed;
        bool asked;
    } cases[] = {
        { 0, { false }, false, true },
        { 0, { true }, true, true },
        { 1, { false }, true, false },
        { 12, {}, true, false },
    };
    for (const auto& c : cases) {
        // prompts is shared by all cases, so its log and its answers are reset each time.
        prompts.messages.clear();
        prompts.answers = c.answers;
        EXPECT_EQ(flow.listAllowsClosing(c.pictures), c.allowed) << c.pictures;
        ASSERT_EQ(prompts.messages.size(), c.asked ? 1u : 0u) << c.pictures;
        if (c.asked) {
            EXPECT_EQ(prompts.messages[0].title, "No File Warning");
            EXPECT_EQ(prompts.messages[0].text,
                "There are no pictures in the list. This will create an error!  Do you wish to "
                "close anyway?");
        }
    }
}

TEST_F(DialogFlowTest, OurWebsiteOpensOnlyAWebAddressTheSystemTakes)
{
    // Stored text is trimmed before use, so blanks alone count as unset and the padded https
    // address opens without its blanks; file: and javascript: addresses are refused.
    const struct {
        const char* stored; // nullptr: missing
        bool systemTakesIt;
        const char* opened; // nullptr: refused
        const char* said;
    } cases[] = {
        { nullptr, true, nullptr,
            "No web site address is set. To open one with this button, "
            "write it as WebsiteUrl=https://... in the [Config] section of "
            "/config/Canvasfall.ini." },
        { "  ", true, nullptr, "No web site address is set" },
        { " https://pictures.example.net/ ", true, "https://pictures.example.net/", "" },
        { "file:///usr/bin/xterm", true, nullptr, "only web addresses" },
        { "javascript:alert(1)", true, nullptr, "only web addresses" },
        // Checked here, but the system's own reading of it found no host.
        { "https://example.net/", false, nullptr, "only web addresses" },
    };
    for (const auto& c : cases) {
        // Each case builds its own files, store and prompts, so an address stored or opened in one
        // case cannot leak into the next.
        testing::MemoryFiles caseFiles;
        SettingsFile caseStore(caseFiles, "/config/Canvasfall.ini");
        testing::RecordingPrompts casePrompts;
        // addressesOpen decides whether the recording prompts accept an address when asked to open
        // it; false gives the refusal in the last case.
        casePrompts.addressesOpen = c.systemTakesIt;
        DialogFlow caseFlow(
            caseStore, casePrompts, guide, { DialogTexts::SettingsPlace::File, true });
        if (c.stored)
            caseStore.write(Key::WebsiteUrl, c.stored);
        caseFlow.openWebsite();

        const std::string label = c.stored ? c.stored : "(missing)";
        if (c.opened) {
            EXPECT_EQ(casePrompts.openedAddresses, std::vector<std::string>({ c.opened })) << label;
            EXPECT_TRUE(casePrompts.messages.empty()) << label;
        } else {
            EXPECT_TRUE(casePrompts.openedAddresses.empty()) << label;
            ASSERT_EQ(casePrompts.messages.size(), 1u) << label;
            // Only a part of the message is compared, so each case names the phrase that must
            // appear.
            EXPECT_NE(casePrompts.messages[0].text.find(c.said), std::string::npos)
                << casePrompts.messages[0].text;
        }
    }
}

TEST_F(DialogFlowTest, TheRegistryIsNamedWhereItHoldsTheAddress)
{
    // Registry with false changes the wording of the missing-address message, which still names
    // the store's path.
    DialogFlow windowsFlow(store, prompts, guide, { DialogTexts::SettingsPlace::Registry, false });
    windowsFlow.openWebsite();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
        "No web site address is set. To open one with this button, set the text value "
        "WebsiteUrl to https://... under /config/Canvasfall.ini.");
}

TEST_F(DialogFlowTest, HelpOpensTheInstalledGuideAndSaysWhenItIsMissing)
{
    // Removed first, so the guide is absent whatever an earlier run left behind.
    std::filesystem::remove(guide);
    // A web address in the settings never takes the guide's place.
    store.write("HelpUrl", "https://elsewhere.example.net/");
    flow.openUserGuide();
    EXPECT_TRUE(prompts.openedFiles.empty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
        "The user's guide " + guide.string()
            + " is not installed. \"man canvasfall\" describes the program too.");

    // Once the guide exists it is opened as a file and no message is added, so the count stays at
    // one.
    std::ofstream(guide) << "<html></html>";
    flow.openUserGuide();
    EXPECT_EQ(prompts.openedFiles, std::vector<std::filesystem::path>({ guide }));
    EXPECT_EQ(prompts.messages.size(), 1u);
    std::filesystem::remove(guide);
}

TEST_F(DialogFlowTest, AboutNamesTheVersionTheGuideAndTheWebsiteWhenSet)
{
    flow.showAbout();
    // The website line is added only once an address is stored, so the second box equals the first
    // plus one line.
    store.write(Key::WebsiteUrl, "https://pictures.example.net/");
    flow.showAbout();

    ASSERT_EQ(prompts.messages.size(), 2u);
    const std::string lines = "Canvasfall v 1.1\n\nMade by Orvanta Canvas Works\nPictures that "
                              "paint themselves, region by region.\n\nUser's guide: "
        + guide.string();
    EXPECT_EQ(prompts.messages[0].title, "Canvasfall Screensaver");
    EXPECT_EQ(prompts.messages[0].text, lines);
    EXPECT_EQ(prompts.messages[1].text, lines + "\nWebsite: https://pictures.example.net/");
}

} // namespace
} // namespace canvasfall
