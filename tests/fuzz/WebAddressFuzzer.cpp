// The web address rule on any bytes: whatever it lets through must be an http or https address
// made only of the characters a URL may hold, so that no quote, blank, line break or other byte
// can end the address where the desktop hands it on as a command line.

#include "setup/WebAddress.h"
#include "store/Utf8Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace canvasfall;

namespace {

[[noreturn]] void fail(const char* what, const std::string& address)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, address.c_str());
    std::abort();
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<std::string> opened
        = openableWebAddress(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!opened)
        return 0;
    const std::string& address = *opened;
    const std::string lower = asciiLowerCase(address);
    if (!lower.starts_with("http://") && !lower.starts_with("https://"))
        fail("An accepted address that is not http or https", address);
    if (address.size() == lower.find("//") + 2)
        fail("An accepted address without a host", address);
    for (std::size_t i = 0; i < address.size(); ++i) {
        const auto byte = static_cast<unsigned char>(address[i]);
        if (byte <= 0x20 || byte >= 0x7F)
            fail("An accepted address with a control character, a blank or a byte beyond ASCII",
                address);
        if (std::string_view("\"<>\\^`{|}").find(address[i]) != std::string_view::npos)
            fail("An accepted address with a character no URL holds", address);
        if (address[i] == '%'
            && (i + 2 >= address.size() || !isHexDigit(address[i + 1])
                || !isHexDigit(address[i + 2])))
            fail("An accepted address with a '%' that starts no escape", address);
    }
    if (openableWebAddress(address) != opened)
        fail("An accepted address that is not accepted as it was returned", address);
    return 0;
}
