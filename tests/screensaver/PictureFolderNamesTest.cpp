#include "screensaver/PictureFolders.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace canvasfall {
namespace {

namespace fs = std::filesystem;

// A path from UTF-8 text on every standard library: some read a narrow string on Windows in the
// system's code page.
fs::path utf8Path(const std::string& text)
{
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string utf8Of(const fs::path& path)
{
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

// Names beyond ASCII, on every system: POSIX keeps a name's UTF-8 bytes, Windows keeps UTF-16
// and the walk converts, and either way the order must be the one the UTF-8 names give.
TEST(PictureFolderNames, NamesBeyondAsciiAreSortedAsTheirUtf8)
{
    std::random_device seed;
    const fs::path root
        = fs::temp_directory_path() / ("canvasfall-names-" + std::to_string(seed()));
    ASSERT_TRUE(fs::create_directory(root));

    for (const std::string name : { "\u00c4pfel 10.jpg", "\u00c4pfel 9.jpg", "M\u00fchle.png",
             "zebra.gif", "Ordner/1.jpg", "\u00dcbersicht.txt" }) {
        const fs::path path = root / utf8Path(name);
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "not decoded";
    }

    const PictureFolders::Result result = PictureFolders({ "jpg", "png", "gif" }).walk(root);
    std::vector<std::string> names;
    for (const fs::path& picture : result.pictures)
        names.push_back(utf8Of(picture.lexically_relative(root)));
    // Letters without regard to ASCII case, and the bytes of other characters by value, so the
    // names that begin with a capital umlaut (0xC3 0x84) come after every ASCII letter.
    EXPECT_EQ(names,
        (std::vector<std::string> { "M\u00fchle.png", "Ordner/1.jpg", "zebra.gif",
            "\u00c4pfel 9.jpg", "\u00c4pfel 10.jpg" }));
    EXPECT_TRUE(result.problems.empty());

    std::error_code error;
    fs::remove_all(root, error);
}

} // namespace
} // namespace canvasfall
