#include "WebAddress.h"

#include "store/SettingsStore.h"
#include "store/Utf8Text.h"

namespace canvasfall {

namespace {

// The host of an address's authority ("user@host:port"), or of an IPv6 one ("[::1]:port").
std::string_view hostOf(std::string_view authority)
{
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view()
                                               : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

// The characters a URL may hold as they are: the unreserved ones, the delimiters and '%', which
// must start an escape. Everything else (control characters, spaces, quotes, backslashes, angle
// brackets, braces, '|', '^', '`', and bytes beyond ASCII) is refused rather than escaped: the
// desktop, ShellExecuteW on Windows among them, may hand the address on as a command line, where
// such a character can end the address and begin arguments of its own.
bool isUrlCharacter(char c)
{
    constexpr std::string_view Delimiters = "-._~:/?#[]@!$&'()*+,;=%";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || Delimiters.find(c) != std::string_view::npos;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool holdsOnlyUrlCharacters(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isUrlCharacter(text[i]))
            return false;
        if (text[i] == '%'
            && (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])))
            return false;
    }
    return true;
}

} // namespace

std::string webAddressSetting(const SettingsStore& store, std::string_view key)
{
    return std::string(withoutBlanks(store.read(key, {})));
}

std::optional<std::string> openableWebAddress(std::string_view address)
{
    const std::string_view text = withoutBlanks(address);
    if (!holdsOnlyUrlCharacters(text))
        return std::nullopt;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view scheme = text.substr(0, colon);
    if (!sameIgnoringCase(scheme, "http") && !sameIgnoringCase(scheme, "https"))
        return std::nullopt;
    std::string_view rest = text.substr(colon + 1);
    if (!rest.starts_with("//"))
        return std::nullopt;
    rest.remove_prefix(2);
    if (hostOf(rest.substr(0, rest.find_first_of("/?#"))).empty())
        return std::nullopt;
    return std::string(text);
}

std::string refusedWebAddressMessage(std::string_view address)
{
    return "The address \"" + std::string(address)
        + "\" was not opened: only web addresses that start with http:// or https:// and hold no "
          "spaces, quotes or other characters a web address may not hold are opened.";
}

} // namespace canvasfall
