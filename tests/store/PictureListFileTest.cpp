/*
 * Tests the picture list at two levels. PictureListParseTest runs a table of file contents through
 * PictureListFile::parse and through a PictureListParser fed in pieces, and both must give the
 * same entries. PictureListFileTest writes and reads a PictureListFile over MemoryFiles: the round
 * trip in the quoted CRLF format, non-UTF-8 bytes kept through a read and a write, empty and
 * missing files, refused paths, the entry limit, and a read that fails part-way. DataFolderTest
 * checks whether each path resolves to the user's folder or to the shared one.
 */
#include "store/PictureListFile.h"

#include "MemoryFiles.h"
#include "store/DataFolder.h"
#include "store/PictureListParser.h"

#include <gtest/gtest.h>

using namespace canvasfall;
using canvasfall::testing::MemoryFiles;

namespace {

using Entries = std::vector<std::string>;

// A file content and the entries the field rules must read from it, in order.
struct ParseCase {
    const char* name;
    std::string content;
    Entries entries;
};

class PictureListParseTest : public ::testing::TestWithParam<ParseCase> { };

TEST_P(PictureListParseTest, ReadsFieldsByTheFieldRules)
{
    EXPECT_EQ(PictureListFile::parse(GetParam().content), GetParam().entries);
}

TEST_P(PictureListParseTest, ReadsTheSameWhereverTheBytesAreCutIntoPieces)
{
    // The file is read in pieces, and a piece may end anywhere: inside a quote, between CR and LF.
    const std::string_view content = GetParam().content;
    // Every cut from 0 through the size is tried, including an empty first or second piece: a
    // 5-byte content gives 6 splits.
    for (std::size_t cut = 0; cut <= content.size(); ++cut) {
        PictureListParser parser;
        parser.feed(content.substr(0, cut));
        parser.feed(content.substr(cut));
        // This marks the end of the input; LineFeedOnly and EmptyFieldBetweenCommas end without a
        // line break and still expect their last entry.
        parser.finish();
        EXPECT_EQ(parser.entries(), GetParam().entries) << "cut at " << cut;
    }
    // One-byte pieces put a boundary everywhere at once, for example between every CR and its LF.
    PictureListParser byteByByte;
    for (std::size_t at = 0; at < content.size(); ++at)
        byteByByte.feed(content.substr(at, 1));
    byteByByte.finish();
    EXPECT_EQ(byteByByte.entries(), GetParam().entries);
}

// UnterminatedQuoteRunsToTheEnd keeps the CR and LF inside its entry, and BytesThatAreNotUtf8
// keeps its byte as it is, so the parser works on bytes rather than on checked text.
INSTANTIATE_TEST_SUITE_P(FieldRules, PictureListParseTest,
    ::testing::Values(ParseCase { "WriterOutput", "\"/p/a.jpg\"\r\n\"/p/b.jpg\"\r\n",
                          { "/p/a.jpg", "/p/b.jpg" } },
        ParseCase { "CommaInsideQuotes", "\"/p/a, b.jpg\"\r\n", { "/p/a, b.jpg" } },
        ParseCase {
            "UnquotedFieldsSplitAtCommas", "/p/a.jpg,/p/b.jpg\n", { "/p/a.jpg", "/p/b.jpg" } },
        ParseCase {
            "LeadingBlanksSkipped", "   \"/p/a.jpg\"\n\t/p/b.jpg\n", { "/p/a.jpg", "/p/b.jpg" } },
        ParseCase { "LineFeedOnly", "\"/p/a.jpg\"\n\"/p/b.jpg\"", { "/p/a.jpg", "/p/b.jpg" } },
        ParseCase { "BlankLinesGiveNoEntry", "\r\n\"/p/a.jpg\"\r\n\r\n  \r\n", { "/p/a.jpg" } },
        ParseCase { "TextAfterClosingQuoteDropped", "\"/p/a.jpg\"xyz\r\n", { "/p/a.jpg" } },
        ParseCase { "UnterminatedQuoteRunsToTheEnd", "\"/p/a.jpg\r\n", { "/p/a.jpg\r\n" } },
        ParseCase { "Utf8Path", "\"/p/Bäume.jpg\"\r\n", { "/p/Bäume.jpg" } },
        ParseCase { "CarriageReturnsOnly", "\"/p/a.jpg\"\r/p/b.jpg\r\r\"/p/c.jpg\"\r",
            { "/p/a.jpg", "/p/b.jpg", "/p/c.jpg" } },
        ParseCase {
            "EmptyFieldBetweenCommas", "/p/a.jpg,,/p/b.jpg", { "/p/a.jpg", "", "/p/b.jpg" } },
        ParseCase { "BytesThatAreNotUtf8", "\"/p/Caf\xE9/a.jpg\"\r\n", { "/p/Caf\xE9/a.jpg" } },
        ParseCase { "Empty", "", {} }),
    [](const auto& info) { return std::string(info.param.name); });

// Each test gets fresh MemoryFiles and a list bound to ListPath; fileText returns "<no file>" for
// a missing file, so a missing file is never confused with an empty one.
class PictureListFileTest : public ::testing::Test {
protected:
    std::string fileText() const { return files.content(ListPath).value_or("<no file>"); }

    const std::filesystem::path ListPath = "/home/someone/.local/share/Canvasfall/List.txt";
    MemoryFiles files;
    PictureListFile list { files, ListPath };
};

TEST_F(PictureListFileTest, RoundTripKeepsEntriesAndOrderInTheFileFormat)
{
    // The repeated entry stays: writing keeps duplicates and their order.
    const Entries entries = { "/home/a/z.jpg", "/home/a/b, c.gif", "/home/a/z.jpg" };
    ASSERT_TRUE(list.write(entries));
    EXPECT_EQ(fileText(), "\"/home/a/z.jpg\"\r\n\"/home/a/b, c.gif\"\r\n\"/home/a/z.jpg\"\r\n");
    EXPECT_EQ(list.read(), entries);
}

TEST_F(PictureListFileTest, PathsThatAreNotUtf8KeepTheirBytesThroughReadAndWrite)
{
    // A folder named in Latin-1, a file name that is no encoding at all, and a UTF-8 name.
    const std::string content = "\"/home/a/Caf\xE9/x.jpg\"\r\n\"/home/a/"
                                "\xFF\xFE\xC0\x80.png\"\r\n\"/home/a/Bäume.jpg\"\r\n";
    // The file is put in place directly, as another program would write it, so reading starts from
    // bytes the writer never made.
    files.put(ListPath, content);

    const Entries entries = list.read();
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0], "/home/a/Caf\xE9/x.jpg");
    EXPECT_EQ(entries[2], "/home/a/Bäume.jpg");
    ASSERT_TRUE(list.write(entries));
    // Getting back the exact same bytes shows that no entry was re-encoded on the way through.
    EXPECT_EQ(fileText(), content);
}

TEST_F(PictureListFileTest, EmptyListIsAnEmptyFileAndAMissingFileAnEmptyList)
{
    // Reading before any file exists gives an empty list, not an error.
    EXPECT_TRUE(list.read().empty());
    ASSERT_TRUE(list.write({}));
    EXPECT_EQ(files.content(ListPath), "");
    EXPECT_TRUE(list.read().empty());
}

TEST_F(PictureListFileTest, PathTheFormatCannotHoldIsRefusedAndTheFileLeftUntouched)
{
    ASSERT_TRUE(list.write({ "/p/old.jpg" }));
    const std::string before = fileText();
    // A double quote, a line feed and a carriage return are each refused; the reason names the
    // whole path, and the earlier file stays byte for byte.
    for (const std::string bad : { "/p/say \"hi\".jpg", "/p/two\nlines.jpg", "/p/cr\r.jpg" }) {
        const WriteResult result = list.write({ "/p/fine.jpg", bad });
        EXPECT_FALSE(result.succeeded());
        EXPECT_NE(result.reason().find(bad), std::string::npos) << result.reason();
        EXPECT_EQ(fileText(), before);
    }
}

TEST_F(PictureListFileTest, AListThatCannotBeReadWholeSaysWhyAndKeepsWhatItRead)
{
    std::string content;
    // The loop runs from 0 through MaximumEntries, one line more than the limit. With the expected
    // last entry being /p/32766.jpg, the limit is 32767, so 32768 lines are written and the error
    // must mention 32768.
    for (int i = 0; i <= PictureListFile::MaximumEntries; ++i)
        content += "\"/p/" + std::to_string(i) + ".jpg\"\r\n";
    files.put(ListPath, content);

    std::string error;
    Entries entries = list.read(&error);
    EXPECT_EQ(entries.size(), std::size_t(PictureListFile::MaximumEntries));
    EXPECT_EQ(entries.back(), "/p/32766.jpg");
    EXPECT_NE(error.find("32768"), std::string::npos) << error;
    // Writing one entry over the limit is refused as well.
    EXPECT_FALSE(list.write(Entries(PictureListFile::MaximumEntries + 1, "/p/a.jpg")));

    files.put(ListPath, "\"/p/a.jpg\"\r\n\"/p/b.jpg\"\r\n\"/p/c.jpg\"\r\n");
    // Each line is 12 bytes, so MemoryFiles hands over 18 of the 36 bytes (one whole line and part
    // of the next) and then reports Permission denied; whatever was read before the failure is
    // kept.
    files.unreadable.insert(ListPath);
    error.clear();
    entries = list.read(&error);
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), "/p/a.jpg");
    EXPECT_LT(entries.size(), 3U);

    // After a successful read the error stays empty, so a failure is not carried over into the
    // next read.
    files.unreadable.clear();
    error.clear();
    list.read(&error);
    EXPECT_TRUE(error.empty()) << error;
}

// A file present in the user's folder wins, a file found only in the shared folder is used from
// there, and a file found in neither gets the user's path.
TEST(DataFolderTest, UsersFilesComeFirstAndInstalledOnesFillTheGaps)
{
    MemoryFiles files;
    files.put("/shared/default.jpg", "shared");
    files.put("/shared/3.mid", "shared");
    files.put("/user/3.mid", "user");
    const DataFolder folder(files, "/user", "/shared");

    EXPECT_EQ(folder.listFile(), "/user/List.txt");
    EXPECT_EQ(folder.pictureList().path(), folder.listFile());
    EXPECT_EQ(folder.defaultPicture(), "/shared/default.jpg");
    EXPECT_EQ(folder.songFile(3), "/user/3.mid");
    EXPECT_EQ(folder.songFile(10), "/user/10.mid"); // missing everywhere: the user's path
    // With an empty shared folder and no preview.png in either place, the path is the one in the
    // user's folder.
    EXPECT_EQ(DataFolder(files, "/user", "").previewPicture(), "/user/preview.png");
}

} // namespace
