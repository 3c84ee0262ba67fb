#include "PictureCycle.h"

#include "store/Translation.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace canvasfall {

namespace {

// The list's own order draws no number: a source that is never asked for one.
class NoRandomNumbers final : public RandomSource {
public:
    float nextUniform() override { return 0.0f; }
};

NoRandomNumbers& noRandomNumbers()
{
    static NoRandomNumbers source;
    return source;
}

std::vector<std::string> orDefault(std::vector<std::string> entries, const std::string& picture)
{
    if (entries.empty())
        entries.push_back(picture);
    return entries;
}

} // namespace

PictureCycle::PictureCycle(
    std::vector<std::string> entries, std::string defaultPicture, int delaySeconds)
    : PictureCycle(std::move(entries), std::move(defaultPicture), delaySeconds, ShuffleMode::Off,
        noRandomNumbers())
{
}

PictureCycle::PictureCycle(std::vector<std::string> entries, std::string defaultPicture,
    int delaySeconds, ShuffleMode shuffle, RandomSource& random)
    : m_listEmpty(entries.empty())
    , m_entries(orDefault(std::move(entries), defaultPicture))
    , m_defaultPicture(std::move(defaultPicture))
    , m_delaySeconds(delaySeconds)
    , m_shuffle(shuffle)
    , m_random(random)
    , m_order(m_entries.size(), shuffle, random)
{
}

void PictureCycle::takeEntries(std::vector<std::string> entries, const std::string& shown)
{
    m_listEmpty = entries.empty();
    m_entries = orDefault(std::move(entries), m_defaultPicture);
    std::optional<std::size_t> previous;
    if (!m_listEmpty && !shown.empty()) {
        const auto found = std::find(m_entries.begin(), m_entries.end(), shown);
        if (found != m_entries.end())
            previous = static_cast<std::size_t>(found - m_entries.begin());
    }
    m_order = PictureOrder(m_entries.size(), m_shuffle, m_random, previous);
    m_beforeFirst = true;
}

void PictureCycle::setMinimumPictureSize(
    int minimumSide, const std::vector<std::string>& listedEntries)
{
    m_minimumSide = minimumSide;
    m_listedEntries = { listedEntries.begin(), listedEntries.end() };
}

bool PictureCycle::tick()
{
    if (!countTick())
        return false;
    selectNext();
    return true;
}

bool PictureCycle::countTick()
{
    if (m_delayTicks >= TickLimit)
        return false;
    ++m_delayTicks;
    return m_delayTicks == m_delaySeconds;
}

void PictureCycle::selectNext()
{
    if (!std::exchange(m_beforeFirst, false))
        m_order.next();
}

bool PictureCycle::tryLoad(const std::string& path, PictureDecoder& decoder, ProblemLines& failures)
{
    const bool anySize
        = m_minimumSide <= 0 || path == m_defaultPicture || m_listedEntries.contains(path);
    decoder.setMinimumSide(anySize ? 0 : m_minimumSide);
    const std::optional<std::string> problem = decoder.decode(path);
    if (!problem) {
        m_reported.erase(path);
        return true;
    }
    if (decoder.refusedQuietly())
        return false;
    if (m_reported.insert(path).second)
        failures.add(
            withValues(translate("PictureCycle", "cannot show %1: %2"), { path, *problem }));
    return false;
}

PictureCycle::Shown PictureCycle::loadSelected(PictureDecoder& decoder, const Reporter& report)
{
    m_beforeFirst = false;
    ProblemLines failures(report);
    Shown shown = findShowable(decoder, failures);
    failures.reportCount(
        translate("PictureCycle", "%1 more picture of the list cannot be shown either"),
        translate("PictureCycle", "%1 more pictures of the list cannot be shown either"));
    return shown;
}

PictureCycle::Shown PictureCycle::findShowable(PictureDecoder& decoder, ProblemLines& failures)
{
    // The entries already tried are remembered rather than the steps counted: a shuffled
    // round can end in the middle of the search, and the next one brings back entries tried
    // before it. Every round holds every entry, so the search ends within two rounds.
    std::vector<bool> tried(m_entries.size(), false);
    std::size_t triedCount = 0;
    while (triedCount < m_entries.size()) {
        const std::size_t index = m_order.current();
        if (!tried[index]) {
            tried[index] = true;
            ++triedCount;
            if (tryLoad(m_entries[index], decoder, failures))
                return Shown { m_entries[index], false, m_listEmpty };
        }
        selectNext();
    }
    const bool defaultTried = m_entries.size() == 1 && m_entries.front() == m_defaultPicture;
    if (!defaultTried && tryLoad(m_defaultPicture, decoder, failures))
        return Shown { m_defaultPicture, false, true };
    return { {}, true, true };
}

} // namespace canvasfall
