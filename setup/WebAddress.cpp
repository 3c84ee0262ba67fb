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

} // namespace

std::string webAddressSetting(const SettingsStore& store, std::string_view key)
{
    return std::string(withoutBlanks(store.read(key, {})));
}

std::optional<std::string> openableWebAddress(std::string_view address)
{
    const std::string_view text = withoutBlanks(address);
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

} // namespace canvasfall
