#include "InhibitorList.h"

#include <algorithm>

namespace canvasfall {

quint32 InhibitorList::inhibit(
    const QString& client, const QString& application, const QString& reason)
{
    do {
        ++m_lastCookie;
    } while (m_lastCookie == 0 || inUse(m_lastCookie));
    m_holds.push_back({ m_lastCookie, client, application, reason });
    return m_lastCookie;
}

bool InhibitorList::uninhibit(quint32 cookie, const QString& client)
{
    const auto hold = std::find_if(m_holds.begin(), m_holds.end(),
        [&](const Hold& h) { return h.cookie == cookie && h.client == client; });
    if (hold == m_holds.end())
        return false;
    m_holds.erase(hold);
    return true;
}

void InhibitorList::clientLeft(const QString& client)
{
    std::erase_if(m_holds, [&](const Hold& h) { return h.client == client; });
}

bool InhibitorList::holdsAny(const QString& client) const
{
    return std::any_of(
        m_holds.begin(), m_holds.end(), [&](const Hold& h) { return h.client == client; });
}

bool InhibitorList::inUse(quint32 cookie) const
{
    return std::any_of(
        m_holds.begin(), m_holds.end(), [&](const Hold& h) { return h.cookie == cookie; });
}

} // namespace canvasfall
