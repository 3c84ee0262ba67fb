#include "store/ListEntryPath.h"

#include <gtest/gtest.h>

namespace canvasfall {
namespace {

// A list entry is UTF-8 text on every system: it becomes the path of those characters, not of
// the bytes read in an 8-bit code page, and a path comes back as the same text.
TEST(ListEntryPath, AnEntryAndItsPathAreTheSameCharacters)
{
    for (const char* entry : { "/home/ann/Pictures/harbour.jpg",
             "/home/ann/Bilder/Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac/night.png",
             "C:/Users/Ann/Pictures/Holiday, 2024" }) {
        const std::filesystem::path path = ListEntryPath::pathOf(entry);
        const std::u8string characters = path.u8string();
        EXPECT_EQ(std::string(characters.begin(), characters.end()), entry);
        EXPECT_EQ(ListEntryPath::entryOf(path), entry);
    }
}

} // namespace
} // namespace canvasfall
