/*
 * Tests PictureListEditing over a list file in testing::MemoryFiles and prompts that supply the
 * chosen files, a chosen folder and yes/no answers in order. Picture files are real files in a
 * temp folder, since whether one is empty or missing decides the questions asked. The fixture
 * writes the starting entries, builds a fresh editor with emplace and loads it. Each edit returns
 * the row to select afterwards, or nullopt when nothing was chosen, and a failed write leaves both
 * the file and the editor's entries as they were.
 */
#include "setup/PictureListEditing.h"

#include "MemoryFiles.h"
#include "RecordingPrompts.h"

#include <fstream>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

using Entries = std::vector<std::string>;

class PictureListEditingTest : public ::testing::Test {
protected:
    PictureListEditingTest()
    {
        // Cleared first as well as in the destructor, so files left by an interrupted run cannot
        // change a test.
        std::filesystem::remove_all(pictures);
        std::filesystem::create_directories(pictures);
    }
    ~PictureListEditingTest() override { std::filesystem::remove_all(pictures); }

    // A picture of the given size; a negative size names one that does not exist.
    std::string picture(const std::string& name, int size = 3)
    {
        const std::filesystem::path path = pictures / name;
        // A negative size writes nothing, so the returned path names a file that does not exist.
        if (size >= 0)
            std::ofstream(path) << std::string(static_cast<std::size_t>(size), 'x');
        return path.string();
    }

    PictureListEditing& open(const Entries& entries = {})
    {
        PictureListFile(files, ListPath).write(entries);
        // emplace replaces any editor left from an earlier loop case, so each case loads its own
        // list.
        editing.emplace(PictureListFile(files, ListPath), prompts);
        editing->load();
        return *editing;
    }
    Entries stored() { return PictureListFile(files, ListPath).read(); }

    static inline const std::filesystem::path ListPath = "/data/List.txt";
    const std::filesystem::path pictures
        = std::filesystem::temp_directory_path() / "canvasfall-list-editing";
    testing::MemoryFiles files;
    testing::RecordingPrompts prompts;
    std::optional<PictureListEditing> editing;
};

TEST_F(PictureListEditingTest, AddAsksAboutDoubtfulFilesInTheOrderChosen)
{
    const std::string good = picture("good.jpg");
    const std::string empty = picture("empty.jpg", 0);
    const std::string missing = picture("missing.jpg", -1);
    const std::string kept = picture("kept.jpg", -1);
    PictureListEditing& list = open({ "/old.jpg" });
    // good raises no question, so the answers go to empty, missing and kept in that order. true
    // keeps empty, false drops missing, and true keeps kept, which is listed although it does not
    // exist.
    prompts.files = { good, empty, missing, kept };
    prompts.answers = { true, false, true };

    // The argument is the selection before the add, and the same 0 comes back, so adding leaves
    // the selection where it was.
    EXPECT_EQ(list.addFiles(0), 0);

    EXPECT_EQ(stored(), Entries({ "/old.jpg", good, empty, kept }));
    ASSERT_EQ(prompts.messages.size(), 3u);
    EXPECT_EQ(prompts.messages[0].title, "Error");
    EXPECT_EQ(prompts.messages[0].text,
        "The file " + empty + " is zero bytes in length!\rAre you Sure you want to add it?");
    EXPECT_EQ(prompts.messages[1].text,
        "The file " + missing + " cannot be found!\rAre you Sure you want to add it?");
    EXPECT_EQ(prompts.messages[2].text,
        "The file " + kept + " cannot be found!\rAre you Sure you want to add it?");
}

TEST_F(PictureListEditingTest, ACancelledChoiceChangesNothingAndShowsNothingAnew)
{
    PictureListEditing& list = open({ "/old.jpg" });
    // Any write would now fail and be reported, so a cancel that reached the file would leave a
    // message.
    files.writeFailure = "must not be written";
    EXPECT_EQ(list.addFiles(0), std::nullopt);
    EXPECT_EQ(list.addFolder(0), std::nullopt);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PictureListEditingTest, AFolderIsAddedWithoutAQuestionAndAFailedChooserIsTold)
{
    PictureListEditing& list = open();
    // folder pairs the chosen path with an error text; an empty path with an error means the
    // chooser itself failed.
    prompts.folder = { pictures.string(), {} };
    EXPECT_EQ(list.addFolder(-1), -1);
    EXPECT_EQ(stored(), Entries({ pictures.string() }));
    EXPECT_TRUE(prompts.messages.empty());

    prompts.folder = { {}, "Class not registered" };
    EXPECT_EQ(list.addFolder(0), std::nullopt);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
        "The folder dialog could not be shown, so no folder was added.\n\nClass not registered");
    EXPECT_EQ(stored(), Entries({ pictures.string() }));
}

TEST_F(PictureListEditingTest, DeleteFollowsTheSelectionRules)
{
    // Deleting the last row moves the selection up one, and deleting another row keeps the index.
    // Deleting the only row leaves -1. With no selection or an empty list the matching error is
    // given and nothing changes.
    const struct {
        Entries entries;
        int selected;
        int selectedAfter;
        Entries left;
        const char* said; // nullptr: nothing
    } cases[] = {
        { { "/a", "/b", "/c" }, 1, 1, { "/a", "/c" }, nullptr },
        { { "/a", "/b", "/c" }, 2, 1, { "/a", "/b" }, nullptr },
        { { "/a" }, 0, -1, {}, nullptr },
        { { "/a", "/b" }, -1, -1, { "/a", "/b" }, "Choose a file to delete!" },
        { {}, -1, -1, {}, "List is empty!" },
    };
    for (const auto& c : cases) {
        prompts.messages.clear();
        PictureListEditing& list = open(c.entries);
        EXPECT_EQ(list.deleteFile(c.selected), c.selectedAfter) << c.selected;
        EXPECT_EQ(stored(), c.left) << c.selected;
        // Both the file and the editor's own entries are compared, so the two must stay in step.
        EXPECT_EQ(list.list().entries(), c.left) << c.selected;
        ASSERT_EQ(prompts.messages.size(), c.said ? 1u : 0u) << c.selected;
        if (c.said) {
            EXPECT_EQ(prompts.messages[0].icon, DialogPrompts::Icon::Error);
            EXPECT_EQ(prompts.messages[0].text, c.said);
        }
    }
}

TEST_F(PictureListEditingTest, AListThatCannotBeSavedIsLeftAsItWasAndSaysWhy)
{
    const std::string good = picture("good.jpg");
    const struct {
        const char* action;
        const char* said;
    } cases[] = {
        { "add", "The picture list could not be saved, so the chosen pictures were not added." },
        { "folder", "The picture list could not be saved, so the chosen folder was not added." },
        { "delete", "The picture list could not be saved, so it was left as it was." },
        { "clear", "The picture list could not be saved, so it was left as it was." },
    };
    for (const auto& c : cases) {
        prompts.messages.clear();
        // Cleared before open so the starting list can be written, then set again so that only the
        // edit's own save fails.
        files.writeFailure.reset();
        PictureListEditing& list = open({ "/a", "/b" });
        files.writeFailure = "No space left on device";
        prompts.files = { good };
        prompts.folder = { pictures.string(), {} };
        const std::string action = c.action;
        if (action == "add")
            list.addFiles(-1);
        else if (action == "folder")
            list.addFolder(-1);
        else if (action == "delete")
            EXPECT_EQ(list.deleteFile(1), 1); // the selection stays on what was not deleted
        else
            list.clearAll();
        // For every action the editor's entries stay as loaded even though the edit ran.
        EXPECT_EQ(list.list().entries(), Entries({ "/a", "/b" })) << action;
        ASSERT_EQ(prompts.messages.size(), 1u) << action;
        EXPECT_EQ(prompts.messages[0].text,
            std::string(c.said) + "\n\nCould not write /data/List.txt: No space left on device");
    }
}

TEST_F(PictureListEditingTest, AListReadOnlyInPartIsToldAndNeverRewritten)
{
    // With the file marked unreadable the load counts as incomplete, and tellReadFailure reports
    // that with one message.
    files.unreadable.insert(ListPath);
    PictureListEditing& list = open({ "/a" });
    EXPECT_TRUE(list.tellReadFailure());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text.rfind(
                  "The picture list could not be read whole, so it cannot be changed here.\n\n", 0),
        0u);
    // clearAll must write nothing, as the entries read back after the mark is lifted still hold
    // /a.
    list.clearAll();
    files.unreadable.clear();
    EXPECT_EQ(stored(), Entries({ "/a" }));
}

} // namespace
} // namespace canvasfall
