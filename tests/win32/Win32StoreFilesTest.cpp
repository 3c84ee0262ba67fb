#include "platform/win32/store/Win32StoreFiles.h"

#include "platform/win32/store/CodePageListFiles.h"
#include "store/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <windows.h>

using namespace canvasfall;
using namespace canvasfall::win32;

namespace {

// A folder of the test's own in the temporary folder, gone afterwards.
class Win32StoreFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path()
            / ("canvasfall-store-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string bytesOf(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    static void writeBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path folder;
    Win32StoreFiles disk;
};

// The cases below are written for Western European Windows, whose ANSI code page is 1252.
bool westernCodePage()
{
    return GetACP() == 1252;
}

} // namespace

TEST(CodePageListFiles, ReadsUtf8AndTheAnsiCodePage)
{
    if (!westernCodePage())
        GTEST_SKIP() << "the ANSI code page is " << GetACP();
    struct Case {
        const char* disk;
        const char* text;
    };
    const Case cases[] = {
        { "\"C:\\a.jpg\"\r\n", "\"C:\\a.jpg\"\r\n" },
        { "\"C:\\M\xC3\xBCller.jpg\"", "\"C:\\M\u00fcller.jpg\"" },
        // The mark says UTF-8 and is no part of the first entry.
        { "\xEF\xBB\xBF\"C:\\M\xC3\xBCller.jpg\"", "\"C:\\M\u00fcller.jpg\"" },
        { "\"C:\\M\xFCller.jpg\"", "\"C:\\M\u00fcller.jpg\"" },
        // One byte that cannot be UTF-8 makes the whole file ANSI, its UTF-8-looking pairs too.
        { "\"C:\\\xC3\xBC\"\r\n\"C:\\\x80.jpg\"", "\"C:\\\u00c3\u00bc\"\r\n\"C:\\\u20ac.jpg\"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePageListFiles::textFromDisk(c.disk), c.text) << c.disk;
}

TEST(CodePageListFiles, WritesTheAnsiCodePageWhenEveryCharacterFits)
{
    if (!westernCodePage())
        GTEST_SKIP() << "the ANSI code page is " << GetACP();
    struct Case {
        const char* text;
        const char* disk;
    };
    const Case cases[] = {
        { "\"C:\\a.jpg\"\r\n", "\"C:\\a.jpg\"\r\n" },
        { "\"C:\\M\u00fcller \u20ac.jpg\"", "\"C:\\M\xFCller \x80.jpg\"" },
        // One path beyond the code page makes the whole file UTF-8.
        { "\"C:\\M\u00fcller.jpg\"\r\n\"C:\\\u65e5\u672c.jpg\"",
            "\"C:\\M\xC3\xBCller.jpg\"\r\n\"C:\\\xE6\x97\xA5\xE6\x9C\xAC.jpg\"" },
        // A look-alike would name another file: no best fit.
        { "\"C:\\\u0100.jpg\"", "\"C:\\\xC4\x80.jpg\"" },
    };
    for (const Case& c : cases) {
        const std::string disk = CodePageListFiles::textForDisk(c.text);
        EXPECT_EQ(disk, c.disk) << c.text;
        EXPECT_EQ(CodePageListFiles::textFromDisk(disk), c.text) << c.text;
    }
}

TEST_F(Win32StoreFilesTest, TheListIsWrittenAndReadBackThroughTheDataFolder)
{
    CodePageListFiles files(disk);
    const DataFolder data(files, folder / "Canvasfall", folder / "installed");
    PictureListFile list = data.pictureList();
    EXPECT_TRUE(list.read().empty()) << "a missing list is an empty one";

    const std::vector<std::string> entries { "C:\\Bilder\\M\u00fcller.jpg", "C:\\b.png" };
    // The data folder itself is made on the first write.
    ASSERT_TRUE(list.write(entries).succeeded());
    EXPECT_EQ(list.read(), entries);
    if (westernCodePage()) {
        EXPECT_EQ(bytesOf(data.listFile()), "\"C:\\Bilder\\M\xFCller.jpg\"\r\n\"C:\\b.png\"\r\n");
    }

    const FileVersion before = disk.version(data.listFile());
    ASSERT_TRUE(list.write({ "C:\\c.gif" }).succeeded());
    EXPECT_EQ(list.read(), std::vector<std::string> { "C:\\c.gif" });
    EXPECT_NE(disk.version(data.listFile()), before);
    // Nothing of the replacement is left beside the list.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "Canvasfall"),
                  std::filesystem::directory_iterator()),
        1);
}

TEST_F(Win32StoreFilesTest, ReadsInPiecesAndKnowsWhatIsThere)
{
    const std::filesystem::path file = folder / "big.txt";
    const std::string content(200 * 1024 + 7, 'x');
    writeBytes(file, content);
    std::string read;
    EXPECT_EQ(
        disk.read(file, [&read](std::string_view piece) { read.append(piece); }), std::nullopt);
    EXPECT_EQ(read, content);

    const FileVersion version = disk.version(file);
    EXPECT_TRUE(version.exists);
    EXPECT_EQ(version.size, content.size());
    EXPECT_TRUE(disk.isVisibleFile(file));

    // A folder and a hidden file count as missing, and a missing file reads as nothing.
    EXPECT_FALSE(disk.isVisibleFile(folder));
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(disk.isVisibleFile(file));
    EXPECT_FALSE(disk.version(folder / "none").exists);
    read.clear();
    EXPECT_EQ(disk.read(folder / "none", [&read](std::string_view piece) { read.append(piece); }),
        std::nullopt);
    EXPECT_TRUE(read.empty());
}

TEST_F(Win32StoreFilesTest, TheLockKeepsASecondWriterOutUntilItIsFreed)
{
    const std::filesystem::path file = folder / "List.txt";
    bool inner = false;
    const WriteResult outer = disk.withLock(file, [&] {
        // Another writer, here the same process through another handle, cannot have it.
        const WriteResult second = disk.withLock(file, [&] {
            inner = true;
            return WriteResult::success();
        });
        EXPECT_FALSE(second.succeeded());
        EXPECT_NE(second.reason().find("List.txt"), std::string::npos) << second.reason();
        return disk.replace(file, "one");
    });
    EXPECT_TRUE(outer.succeeded()) << outer.reason();
    EXPECT_FALSE(inner);
    EXPECT_EQ(bytesOf(file), "one");
    // Freed with the first writer, and nothing of it stays on disk.
    EXPECT_TRUE(disk.withLock(file, [] { return WriteResult::success(); }).succeeded());
    EXPECT_FALSE(std::filesystem::exists(folder / "List.txt.lock"));
}
