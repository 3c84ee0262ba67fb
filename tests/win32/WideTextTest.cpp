#include "platform/win32/system/WideText.h"

#include <gtest/gtest.h>

using namespace canvasfall::win32;

// Texts as the cores hold them (UTF-8) and as Windows does (UTF-16), both ways.
TEST(WideText, ConvertsBothWays)
{
    struct Case {
        const char* utf8;
        const wchar_t* utf16;
    };
    const Case cases[] = {
        { "", L"" },
        { "/p 4660", L"/p 4660" },
        { "C:\\Bilder\\M\u00fchle.jpg", L"C:\\Bilder\\M\u00fchle.jpg" },
        // Beyond the basic plane: one character, two UTF-16 units.
        { "\U0001F3A8 Farben", L"\U0001F3A8 Farben" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toWide(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(toUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(WideText, BrokenTextConvertsWithReplacementCharacters)
{
    // A lone continuation byte, and a lone high surrogate: neither may end the text early.
    EXPECT_EQ(toWide("a\x80z"), L"a\uFFFDz");
    EXPECT_EQ(toUtf8(std::wstring_view(L"a\xD800z")), "a\xEF\xBF\xBDz");
}
