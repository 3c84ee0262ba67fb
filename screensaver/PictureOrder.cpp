#include "PictureOrder.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace canvasfall {

namespace {

// A whole number in 0..bound - 1, uniform to the source's resolution. A number just below 1
// times a bound of billions can round up to the bound itself, which is taken back by one.
std::size_t below(std::size_t bound, RandomSource& random)
{
    const auto drawn = static_cast<std::size_t>(double(random.nextUniform()) * double(bound));
    return drawn < bound ? drawn : bound - 1;
}

} // namespace

PictureOrder::PictureOrder(std::size_t count, ShuffleMode shuffle, RandomSource& random,
    std::optional<std::size_t> previous)
    : m_shuffle(shuffle)
    , m_random(&random)
    , m_count(std::max<std::size_t>(count, 1))
{
    if (previous && *previous >= m_count)
        previous.reset();
    std::vector<std::size_t> round = listOrder();
    // In list order the first round is the rest of the round the previous entry was shown in.
    if (m_shuffle == ShuffleMode::Off && previous && *previous + 1 < m_count)
        round.erase(round.begin(), round.begin() + static_cast<std::ptrdiff_t>(*previous + 1));
    m_round = arranged(std::move(round), previous);
    prepareNextRoundAtTheLast();
}

std::vector<std::size_t> PictureOrder::listOrder() const
{
    std::vector<std::size_t> order(m_count);
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    return order;
}

std::size_t PictureOrder::next()
{
    if (++m_position == m_round.size()) {
        m_round = std::move(m_nextRound);
        m_position = 0;
    }
    prepareNextRoundAtTheLast();
    return current();
}

void PictureOrder::prepareNextRoundAtTheLast()
{
    if (m_position + 1 == m_round.size())
        // A first round that went on from an earlier list may hold only some of the entries.
        m_nextRound = arranged(m_round.size() == m_count ? m_round : listOrder(), m_round.back());
}

std::vector<std::size_t> PictureOrder::arranged(
    std::vector<std::size_t> round, std::optional<std::size_t> previous)
{
    if (m_shuffle == ShuffleMode::Off || round.size() < 2)
        return round;
    // Fisher and Yates: from the end, each place takes one of the entries not yet placed.
    for (std::size_t i = round.size() - 1; i > 0; --i)
        std::swap(round[i], round[below(i + 1, *m_random)]);
    // The entry just shown would come again: it changes places with one of the others, chosen
    // at random. Every order that does not begin with it stays as likely as every other.
    if (previous && round.front() == *previous)
        std::swap(round.front(), round[1 + below(round.size() - 1, *m_random)]);
    return round;
}

} // namespace canvasfall
