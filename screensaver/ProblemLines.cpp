/*
 * Hands the first NamedLines problems to the reporter and only counts the rest, so reportCount can
 * sum them up in one line.
 */
#include "ProblemLines.h"

#include "store/Translation.h"

namespace canvasfall {

void ProblemLines::add(const std::string& line)
{
    if (m_named < NamedLines) {
        ++m_named;
        m_report(line);
    } else {
        ++m_counted;
    }
}

void ProblemLines::reportCount(std::string_view one, std::string_view many) const
{
    if (m_counted == 0)
        return;
    m_report(withValues(m_counted == 1 ? one : many, { std::to_string(m_counted) }));
}

} // namespace canvasfall
