/*
 * Checks CountFiles and GetFile, which read the single-string result of a multi-select file
 * dialog. That result is either one full path, or a folder followed by NUL-separated names that
 * GetFile joins to it. The rows cover root folders, where no second backslash is added, and names
 * with blanks, commas and characters beyond ASCII. They also cover indexes outside the names,
 * which give an empty path.
 */
#include "startup/FileDialogResult.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using namespace canvasfall;

namespace {

// The Windows file dialog's single-string result: "|" stands for NUL in the rows below.
struct ResultCase {
    const char* name;
    const char* result;
    int count;
    // k counts from 1, so 0 and any value above count give an empty path.
    int k;
    const char* path;
};

// gtest calls this to print a parameter, so a failing case shows its short name instead of raw
// bytes.
void PrintTo(const ResultCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string withNuls(std::string text)
{
    // std::string keeps embedded NULs, so rows written with '|' become the real separators here.
    std::replace(text.begin(), text.end(), '|', '\0');
    return text;
}

class FileDialogResultTest : public testing::TestWithParam<ResultCase> { };

TEST_P(FileDialogResultTest, CountsTheFilesAndJoinsFolderAndName)
{
    const ResultCase& c = GetParam();
    EXPECT_EQ(CountFiles(withNuls(c.result)), c.count);
    EXPECT_EQ(GetFile(withNuls(c.result), c.k), c.path);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Results, FileDialogResultTest, testing::Values(
    ResultCase { "single_file", "C:\\Pics\\a.jpg", 1, 1, "C:\\Pics\\a.jpg" },
    ResultCase { "single_file_in_a_root_folder", "C:\\a.jpg", 1, 1, "C:\\a.jpg" },
    ResultCase { "one_name_after_a_folder", "C:\\Pics|a.jpg", 1, 1, "C:\\Pics\\a.jpg" },
    ResultCase { "one_name_in_a_root_folder", "C:\\|a.jpg", 1, 1, "C:\\a.jpg" },
    ResultCase { "first_of_three", "C:\\Pics|a.jpg|b.gif|c.bmp", 3, 1, "C:\\Pics\\a.jpg" },
    ResultCase { "second_of_three", "C:\\Pics|a.jpg|b.gif|c.bmp", 3, 2, "C:\\Pics\\b.gif" },
    ResultCase { "last_of_three", "C:\\Pics|a.jpg|b.gif|c.bmp", 3, 3, "C:\\Pics\\c.bmp" },
    ResultCase { "second_in_a_root_folder", "D:\\|x.bmp|y.gif", 2, 2, "D:\\y.gif" },
    ResultCase { "blanks_and_commas_in_names", "C:\\My Pictures|Sea, evening.jpg|b.jpg", 2, 1, "C:\\My Pictures\\Sea, evening.jpg" },
    ResultCase { "names_beyond_ascii", "C:\\Bilder|Gemälde.jpg|海.png", 2, 2, "C:\\Bilder\\海.png" },
    ResultCase { "before_the_first_name", "C:\\Pics|a.jpg|b.gif", 2, 0, "" },
    ResultCase { "beyond_the_last_name", "C:\\Pics|a.jpg|b.gif", 2, 3, "" }),
    [](const testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
