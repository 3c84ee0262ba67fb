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

PictureOrder::PictureOrder(std::size_t count, ShuffleMode shuffle, RandomSource& random)
    : m_shuffle(shuffle)
    , m_random(random)
    , m_round(std::max<std::size_t>(count, 1))
{
    std::iota(m_round.begin(), m_round.end(), std::size_t { 0 });
    startRound(std::nullopt);
}

std::size_t PictureOrder::next()
{
    if (++m_position == m_round.size())
        startRound(m_round.back());
    return current();
}

void PictureOrder::startRound(std::optional<std::size_t> previous)
{
    m_position = 0;
    if (m_shuffle == ShuffleMode::Off || m_round.size() < 2)
        return;
    // Fisher and Yates: from the end, each place takes one of the entries not yet placed.
    for (std::size_t i = m_round.size() - 1; i > 0; --i)
        std::swap(m_round[i], m_round[below(i + 1, m_random)]);
    // The entry just shown would come again: it changes places with one of the others, chosen
    // at random. Every order that does not begin with it stays as likely as every other.
    if (previous && m_round.front() == *previous)
        std::swap(m_round.front(), m_round[1 + below(m_round.size() - 1, m_random)]);
}

} // namespace canvasfall
