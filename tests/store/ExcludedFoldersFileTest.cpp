#include "store/ExcludedFoldersFile.h"

#include "MemoryFiles.h"
#include "store/DataFolder.h"

#include <gtest/gtest.h>

using namespace canvasfall;
using canvasfall::testing::MemoryFiles;

namespace {

using Folders = std::vector<std::string>;

#ifdef _WIN32
const std::string Root = "C:\\Photos\\";
#else
const std::string Root = "/photos/";
#endif

// The file lives beside the list, in the list's format, and the list is left as it was.
TEST(ExcludedFoldersFileTest, WritesBesideTheListAndReadsBackWhatItWrote)
{
    MemoryFiles files;
    const DataFolder data(files, "/data", "/shared");
    files.put(data.listFile(), "\"" + Root + "\"\r\n");
    ExcludedFoldersFile excluded = data.excludedFolders();
    EXPECT_EQ(excluded.path(), std::filesystem::path("/data") / "Excluded.txt");

    const Folders folders = { Root + "2019", Root + "Caf\xc3\xa9, \"old\"" };
    // A double quote is what the format cannot hold; the file stays as it was.
    EXPECT_FALSE(excluded.write(folders));
    EXPECT_EQ(files.content(excluded.path()), std::nullopt);

    const Folders storable = { Root + "2019", Root + "Caf\xc3\xa9, old" };
    ASSERT_TRUE(excluded.write(storable));
    EXPECT_EQ(files.content(excluded.path()),
        "\"" + Root + "2019\"\r\n\"" + Root + "Caf\xc3\xa9, old\"\r\n");
    std::string problem;
    EXPECT_EQ(excluded.read(&problem), storable);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(files.content(data.listFile()), "\"" + Root + "\"\r\n");

    ASSERT_TRUE(excluded.write({}));
    EXPECT_EQ(files.content(excluded.path()), "");
    EXPECT_EQ(excluded.read(&problem), Folders {});
    EXPECT_EQ(problem, "");
}

// Whatever is wrong with the file, a run goes on as if nothing were excluded, and hears why in
// one line.
TEST(ExcludedFoldersFileTest, ADamagedOrUnreadableFileExcludesNothingWithOneLine)
{
    const struct {
        const char* what;
        std::optional<std::string> content;
        bool unreadable;
        const char* problem; // a part of the line; nullptr: no line
    } cases[] = {
        { "missing", std::nullopt, false, nullptr },
        { "empty", "", false, nullptr },
        { "garbage", "\x89PNG\r\n\x1a\n\x00\x01\xff", false, "is damaged" },
        { "a relative path among good ones", "\"" + Root + "a\"\r\n\"b/c\"\r\n", false,
            "is damaged: its entry 2 is not a folder" },
        { "unreadable", "\"" + Root + "a\"\r\n", true, "Could not read" },
    };
    for (const auto& c : cases) {
        MemoryFiles files;
        const DataFolder data(files, "/data", "/shared");
        const ExcludedFoldersFile excluded = data.excludedFolders();
        if (c.content)
            files.put(excluded.path(), *c.content);
        if (c.unreadable)
            files.unreadable.insert(excluded.path());
        std::string problem;
        EXPECT_EQ(excluded.read(&problem), Folders {}) << c.what;
        if (c.problem == nullptr) {
            EXPECT_EQ(problem, "") << c.what;
            continue;
        }
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what;
        EXPECT_EQ(excluded.read(), Folders {}) << c.what;
    }
}

} // namespace
