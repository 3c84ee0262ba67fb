/*
 * Checks openableWebAddress, which returns the address to open, trimmed of blanks, or nullopt to
 * refuse it. The cases accept http and https in any letter case, only with "//" and a non-empty
 * host, keeping user, port, IPv6 host, query, fragment and valid percent escapes. They refuse
 * other schemes, a missing host, control characters, spaces, non-ASCII bytes, backslashes, angle
 * brackets, braces, bar, caret, backtick, and broken escapes. A separate test puts a NUL byte at
 * the start, inside and at the end.
 */
#include "setup/WebAddress.h"

#include <gtest/gtest.h>

namespace canvasfall {
namespace {

// opened is the exact string the call must return, or nullptr where it must return nullopt. name
// becomes the generated test's name.
struct AddressCase {
    const char* name;
    const char* address;
    const char* opened; // nullptr: refused
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> { };

TEST_P(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostAreOpened)
{
    // Comparing the optional with a const char* compares the held string, and it fails when
    // nothing is held.
    const std::optional<std::string> opened = openableWebAddress(GetParam().address);
    if (GetParam().opened) {
        EXPECT_EQ(opened, GetParam().opened);
    } else {
        // The text after << is only evaluated when the check fails, which here means opened holds
        // a value, so dereferencing it prints the address that was let through.
        EXPECT_EQ(opened, std::nullopt) << *opened;
    }
}

TEST(WebAddress, ANulByteAnywhereIsRefused)
{
    using namespace std::string_view_literals;
    // The sv literals keep the embedded NUL and the bytes after it in the view's length. A plain C
    // string would end at the NUL, and openableWebAddress would never see the rest.
    for (const std::string_view address :
        { "http://a\0.example.com/"sv, "http://example.com/\0"sv, "\0http://example.com/"sv })
        EXPECT_EQ(openableWebAddress(address), std::nullopt);
}

// BlanksAround expects blanks around the address, one of them not ASCII, to be trimmed, while a
// tab or space inside the path is refused. EscapesAndDelimiters lists the punctuation that must
// pass unchanged.
INSTANTIATE_TEST_SUITE_P(Addresses, WebAddressTest,
    ::testing::Values(
        AddressCase { "Https", "https://pictures.example.net/", "https://pictures.example.net/" },
        AddressCase { "SchemeInCapitals", "HTTP://example.com", "HTTP://example.com" },
        AddressCase {
            "BlanksAround", " \xC2\xA0http://example.com/faq\t", "http://example.com/faq" },
        AddressCase { "UserAndPort", "http://someone@example.com:8080/x",
            "http://someone@example.com:8080/x" },
        AddressCase { "Ipv6Host", "http://[::1]:80/", "http://[::1]:80/" },
        AddressCase {
            "QueryRightAfterTheHost", "https://example.com?a=b", "https://example.com?a=b" },
        AddressCase { "EscapesAndDelimiters",
            "https://example.com/a%20b/~x?q=1&r=(2)*3;s=!$',+#top",
            "https://example.com/a%20b/~x?q=1&r=(2)*3;s=!$',+#top" },
        AddressCase { "LocalFile", "file:///usr/bin/xterm", nullptr },
        AddressCase { "BarePath", "/usr/bin/xterm", nullptr },
        AddressCase { "Javascript", "javascript:alert(1)", nullptr },
        AddressCase { "Ftp", "ftp://example.com/", nullptr },
        AddressCase { "SchemeThatOnlyStartsLikeHttp", "https+local://example.com/", nullptr },
        AddressCase { "NoSlashes", "http:example.com", nullptr },
        AddressCase { "NoHost", "http://", nullptr },
        AddressCase { "OnlyAUser", "http://someone@/path", nullptr },
        AddressCase { "OnlyAPort", "http://:80/", nullptr },
        AddressCase { "EmptyIpv6Host", "http://[]/", nullptr },
        AddressCase { "Empty", "", nullptr },
        AddressCase { "QuoteAndArgumentsAfterTheHost", "http://a\" --new-window file:///etc/passwd",
            nullptr },
        AddressCase { "LineBreakAfterTheHost", "http://a\r\nfile:///etc/passwd", nullptr },
        AddressCase { "LineFeedInThePath", "http://example.com/a\nb", nullptr },
        AddressCase { "TabInThePath", "http://example.com/a\tb", nullptr },
        AddressCase { "SpaceInThePath", "http://example.com/a b", nullptr },
        AddressCase { "EscapeCharacter", "http://example.com/\x1B[2J", nullptr },
        AddressCase { "Delete", "http://example.com/\x7F", nullptr },
        AddressCase { "BackslashBeforeTheUser", "http://good.example\\@evil.example/", nullptr },
        AddressCase { "BackslashesForSlashes", "http:\\\\evil.example\\", nullptr },
        AddressCase { "AngleBrackets", "http://example.com/<script>", nullptr },
        AddressCase { "Braces", "http://example.com/{a}", nullptr },
        AddressCase { "Bar", "http://example.com/a|b", nullptr },
        AddressCase { "Caret", "http://example.com/a^b", nullptr },
        AddressCase { "Backtick", "http://example.com/`id`", nullptr },
        AddressCase { "NotAscii", "http://example.com/K\xC3\xB6ln", nullptr },
        AddressCase { "BrokenEscape", "http://example.com/a%zz", nullptr },
        AddressCase { "EscapeCutShort", "http://example.com/a%2", nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace canvasfall
