#include "InhibitorList.h"

#include <algorithm>

namespace canvasfall {

std::uint32_t InhibitorList::inhibit(
    const std::string& client, const std::string& application, const std::string& reason)
{
    do {
        ++m_lastCookie;
    } while (m_lastCookie == 0 || inUse(m_lastCookie));
    m_holds.push_back({ m_lastCookie, client, application, reason });
    return m_lastCookie;
}

bool InhibitorList::uninhibit(std::uint32_t cookie, const std::string& client)
{
    const auto hold = std::find_if(m_holds.begin(), m_holds.end(),
        [&](const Hold& h) { return h.cookie == cookie && h.client == client; });
    if (hold == m_holds.end())
        return false;
    m_holds.erase(hold);
    return true;
}

void InhibitorList::clientLeft(const std::string& client)
{
    std::erase_if(m_holds, [&](const Hold& h) { return h.client == client; });
}

bool InhibitorList::holdsAny(const std::string& client) const
{
    return std::any_of(
        m_holds.begin(), m_holds.end(), [&](const Hold& h) { return h.client == client; });
}

bool InhibitorList::inUse(std::uint32_t cookie) const
{
    return std::any_of(
        m_holds.begin(), m_holds.end(), [&](const Hold& h) { return h.cookie == cookie; });
}

} // namespace canvasfall
