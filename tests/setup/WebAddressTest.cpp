#include "setup/WebAddress.h"

#include <gtest/gtest.h>

namespace canvasfall {
namespace {

struct AddressCase {
    const char* name;
    const char* address;
    const char* opened; // nullptr: refused
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> { };

TEST_P(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostAreOpened)
{
    const std::optional<std::string> opened = openableWebAddress(GetParam().address);
    if (GetParam().opened) {
        EXPECT_EQ(opened, GetParam().opened);
    } else {
        EXPECT_EQ(opened, std::nullopt) << *opened;
    }
}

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
        AddressCase { "Empty", "", nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace canvasfall
