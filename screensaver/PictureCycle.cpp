#include "PictureCycle.h"

namespace canvasfall {

PictureCycle::PictureCycle(
    std::vector<std::string> entries, std::string defaultPicture, int delaySeconds)
    : m_entries(std::move(entries))
    , m_defaultPicture(std::move(defaultPicture))
    , m_delaySeconds(delaySeconds)
{
    if (m_entries.size() > 1)
        m_nextIndex = 1;
    if (m_entries.empty())
        m_entries.push_back(m_defaultPicture);
}

bool PictureCycle::tick()
{
    if (m_delayTicks >= TickLimit)
        return false;
    ++m_delayTicks;
    if (m_delayTicks != m_delaySeconds)
        return false;
    selectNext();
    return true;
}

void PictureCycle::selectNext()
{
    m_selected = m_nextIndex;
    ++m_nextIndex;
    if (m_nextIndex > lastIndex())
        m_nextIndex = 0;
}

bool PictureCycle::tryLoad(const std::string& path, PictureDecoder& decoder, Failures& failures)
{
    const std::optional<std::string> problem = decoder.decode(path);
    if (!problem) {
        m_reported.erase(path);
        return true;
    }
    if (m_reported.insert(path).second) {
        if (failures.named < NamedFailuresPerChange) {
            ++failures.named;
            failures.report("cannot show " + path + ": " + *problem);
        } else {
            ++failures.unnamed;
        }
    }
    return false;
}

PictureCycle::Shown PictureCycle::loadSelected(PictureDecoder& decoder, const Reporter& report)
{
    Failures failures { report };
    Shown shown = findShowable(decoder, failures);
    if (failures.unnamed > 0) {
        report(std::to_string(failures.unnamed) + " more "
            + (failures.unnamed == 1 ? "picture" : "pictures")
            + " of the list cannot be shown either");
    }
    return shown;
}

PictureCycle::Shown PictureCycle::findShowable(PictureDecoder& decoder, Failures& failures)
{
    for (std::size_t attempt = 0; attempt < m_entries.size(); ++attempt) {
        const std::string& entry = m_entries[static_cast<std::size_t>(m_selected)];
        if (tryLoad(entry, decoder, failures))
            return Shown { entry };
        selectNext();
    }
    const bool defaultTried = m_entries.size() == 1 && m_entries.front() == m_defaultPicture;
    if (!defaultTried && tryLoad(m_defaultPicture, decoder, failures))
        return Shown { m_defaultPicture };
    return { {}, true };
}

} // namespace canvasfall
