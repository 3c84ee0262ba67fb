#include "platform/win32/store/Win32StoreFiles.h"

#include "platform/win32/store/CodePageListFiles.h"
#include "store/DataFolder.h"

#include <algorithm>
#include <cstdlib>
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

// One file, handed to its reader in pieces of a chosen size, as a disk hands over what it has.
class PieceFiles final : public StoreFiles {
public:
    PieceFiles(std::string content, std::size_t pieceSize)
        : m_content(std::move(content))
        , m_pieceSize(pieceSize)
    {
    }
    bool isVisibleFile(const std::filesystem::path&) const override { return true; }
    FileVersion version(const std::filesystem::path&) const override { return {}; }
    std::optional<std::string> read(const std::filesystem::path&, const Piece& piece) const override
    {
        for (std::size_t at = 0; at < m_content.size(); at += m_pieceSize)
            piece(std::string_view(m_content).substr(at, m_pieceSize));
        return std::nullopt;
    }
    WriteResult withLock(const std::filesystem::path&, const std::function<WriteResult()>&) override
    {
        return WriteResult::failure("read only");
    }
    WriteResult replace(const std::filesystem::path&, std::string_view) override
    {
        return WriteResult::failure("read only");
    }

private:
    std::string m_content;
    std::size_t m_pieceSize;
};

struct ReadThrough {
    std::string text;
    std::size_t largestPiece = 0;
};

// What CodePageListFiles hands on of content that the disk hands over in pieces of pieceSize.
ReadThrough readThrough(const std::string& content, std::size_t pieceSize)
{
    PieceFiles disk(content, pieceSize);
    const CodePageListFiles files(disk);
    ReadThrough result;
    EXPECT_EQ(files.read("List.txt",
                  [&result](std::string_view piece) {
                      result.text.append(piece);
                      result.largestPiece = std::max(result.largestPiece, piece.size());
                  }),
        std::nullopt);
    return result;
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
    for (const Case& c : cases) {
        EXPECT_EQ(CodePageListFiles::textFromDisk(c.disk), c.text) << c.disk;
        // However the disk cuts the file, characters and the mark included, the text is the same.
        for (const std::size_t pieceSize : { 1, 2, 3, 5 })
            EXPECT_EQ(readThrough(c.disk, pieceSize).text, c.text)
                << c.disk << " in pieces of " << pieceSize;
    }
}

TEST(CodePageListFiles, ReadsAListOfAnySizeInPieces)
{
    if (!westernCodePage())
        GTEST_SKIP() << "the ANSI code page is " << GetACP();
    // Far more than a list holds, handed over whole: the reader still passes it on in pieces,
    // each converted on its own, and one byte at the very end still decides the encoding.
    const std::string line = "\"C:\\Bilder\\M\xC3\xBCller.jpg\"\r\n";
    const std::string convertedLine = "\"C:\\Bilder\\M\u00c3\u00bcller.jpg\"\r\n";
    std::string utf8;
    std::string ansiText;
    while (utf8.size() < (std::size_t { 24 } << 20)) {
        utf8 += line;
        ansiText += convertedLine;
    }
    constexpr std::size_t Whole = std::size_t { 1 } << 30;
    for (const std::size_t pieceSize : { std::size_t { 64 * 1024 + 1 }, Whole }) {
        const ReadThrough read = readThrough(utf8, pieceSize);
        EXPECT_TRUE(read.text == utf8) << "UTF-8 stays as it is, in pieces of " << pieceSize;
        EXPECT_LE(read.largestPiece, std::size_t { 1 } << 20);

        const ReadThrough ansi = readThrough(utf8 + "\xFC", pieceSize);
        EXPECT_TRUE(ansi.text == ansiText + "\u00fc") << "the whole file is ANSI";
        EXPECT_LE(ansi.largestPiece, std::size_t { 2 } << 20);
    }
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

// A disk that fills up during the write, played by a limit on the size of the files this
// process may write (CANVASFALL_FILE_SIZE_LIMIT, in bytes, says the test runs under one).
TEST_F(Win32StoreFilesTest, AWriteThatFailsLeavesTheOldFileAndNoTemporary)
{
    const char* limit = std::getenv("CANVASFALL_FILE_SIZE_LIMIT");
    if (limit == nullptr)
        GTEST_SKIP() << "runs under a limit on the size of files only";
    const std::filesystem::path file = folder / "List.txt";
    writeBytes(file, "\"C:\\old.jpg\"\r\n");
    const std::string content(std::stoul(limit) * 4, 'x');
    const WriteResult result = disk.withLock(file, [&] { return disk.replace(file, content); });
    EXPECT_FALSE(result.succeeded());
    EXPECT_NE(result.reason().find("List.txt.new"), std::string::npos) << result.reason();
    EXPECT_EQ(bytesOf(file), "\"C:\\old.jpg\"\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "List.txt.new"));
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
