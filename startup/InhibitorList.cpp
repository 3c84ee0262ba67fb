#include "InhibitorList.h"

namespace canvasfall {

namespace {

// At most LongestText bytes of UTF-8 text, without the start of a character cut off from its
// continuation bytes.
std::string shortened(const std::string& text)
{
    if (text.size() <= InhibitorList::LongestText)
        return text;
    std::size_t end = InhibitorList::LongestText;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

InhibitorList::InhibitorList(std::uint32_t lastCookie)
    : m_lastCookie(lastCookie)
{
}

std::optional<std::uint32_t> InhibitorList::inhibit(
    const std::string& client, const std::string& application, const std::string& reason)
{
    std::set<std::uint32_t>& cookies = m_cookiesOf[client];
    if (cookies.size() >= MostHoldsPerClient)
        return std::nullopt;
    // Once the count has wrapped, cookies still held are passed over; there are far fewer holds
    // than cookies, so a free one comes soon.
    do {
        ++m_lastCookie;
    } while (m_lastCookie == 0 || m_holds.contains(m_lastCookie));
    m_holds.emplace(m_lastCookie, Hold { client, shortened(application), shortened(reason) });
    cookies.insert(m_lastCookie);
    return m_lastCookie;
}

bool InhibitorList::uninhibit(std::uint32_t cookie, const std::string& client)
{
    const auto hold = m_holds.find(cookie);
    if (hold == m_holds.end() || hold->second.client != client)
        return false;
    m_holds.erase(hold);
    const auto cookies = m_cookiesOf.find(client);
    cookies->second.erase(cookie);
    if (cookies->second.empty())
        m_cookiesOf.erase(cookies);
    return true;
}

void InhibitorList::clientLeft(const std::string& client)
{
    const auto cookies = m_cookiesOf.find(client);
    if (cookies == m_cookiesOf.end())
        return;
    for (const std::uint32_t cookie : cookies->second)
        m_holds.erase(cookie);
    m_cookiesOf.erase(cookies);
}

const InhibitorList::Hold* InhibitorList::find(std::uint32_t cookie) const
{
    const auto hold = m_holds.find(cookie);
    return hold == m_holds.end() ? nullptr : &hold->second;
}

} // namespace canvasfall
