#include "PictureCycle.h"

#include "BuiltInPicture.h"

namespace canvasfall {

PictureCycle::PictureCycle(QStringList entries, QString defaultPicture, int delaySeconds)
    : m_entries(std::move(entries))
    , m_defaultPicture(std::move(defaultPicture))
    , m_delaySeconds(delaySeconds)
{
    if (m_entries.size() > 1)
        m_nextIndex = 1;
    if (m_entries.isEmpty())
        m_entries.append(m_defaultPicture);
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

bool PictureCycle::tryLoad(
    const QString& path, const Loader& load, Failures& failures, Shown& shown)
{
    PictureLoadResult result = load(path);
    if (result.loaded()) {
        m_reported.remove(path);
        shown = { path, std::move(result.image) };
        return true;
    }
    if (!m_reported.contains(path)) {
        m_reported.insert(path);
        if (failures.named < NamedFailuresPerChange) {
            ++failures.named;
            failures.report(QStringLiteral("cannot show %1: %2").arg(path, result.error));
        } else {
            ++failures.unnamed;
        }
    }
    return false;
}

PictureCycle::Shown PictureCycle::loadSelected(const Loader& load, const Reporter& report)
{
    Failures failures { report };
    Shown shown = findShowable(load, failures);
    if (failures.unnamed > 0) {
        report(QStringLiteral("%1 more %2 of the list cannot be shown either")
                   .arg(failures.unnamed)
                   .arg(failures.unnamed == 1 ? QStringLiteral("picture")
                                              : QStringLiteral("pictures")));
    }
    return shown;
}

PictureCycle::Shown PictureCycle::findShowable(const Loader& load, Failures& failures)
{
    Shown shown;
    for (qsizetype attempt = 0; attempt < m_entries.size(); ++attempt) {
        if (tryLoad(m_entries[m_selected], load, failures, shown))
            return shown;
        selectNext();
    }
    const bool defaultTried = m_entries.size() == 1 && m_entries.front() == m_defaultPicture;
    if (!defaultTried && tryLoad(m_defaultPicture, load, failures, shown))
        return shown;
    return { BuiltInPicture::name(), BuiltInPicture::image() };
}

} // namespace canvasfall
