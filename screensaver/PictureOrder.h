#pragma once

#include "painting/RandomSource.h"
#include "screensaver/PhotoSettings.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace canvasfall {

// The order in which the entries of the picture list are shown, round after round. In list
// order, entry 0 first, when shuffling is off; when it is on, every round is a new random order
// of all the entries, and a round never begins with the entry the round before ended with, so
// no picture is shown twice in a row while there are two or more. Off draws no random number,
// so a run paints exactly as it would without this order.
class PictureOrder {
public:
    // count entries (a list is never empty: the default picture stands in for an empty one, so
    // 0 counts as 1). random must outlive the order. previous is the entry shown just before the
    // order begins, if any: in list order the first round then starts with the entry after it,
    // and shuffled it never starts with it.
    PictureOrder(std::size_t count, ShuffleMode shuffle, RandomSource& random,
        std::optional<std::size_t> previous = std::nullopt);

    // The entry shown now: the first of the first round until next() is called.
    std::size_t current() const { return m_round[m_position]; }

    // The entry next() will move to. The round after this one is drawn as soon as its last
    // entry is current, so what comes next is always known.
    std::size_t upcoming() const
    {
        return m_position + 1 < m_round.size() ? m_round[m_position + 1] : m_nextRound.front();
    }

    // Moves on to the next entry, into a new round after the last of this one, and returns it.
    std::size_t next();

    std::size_t count() const { return m_count; }

private:
    // A new round from the entries of round; previous is the entry the round before ended with,
    // if there was one.
    std::vector<std::size_t> arranged(
        std::vector<std::size_t> round, std::optional<std::size_t> previous);
    void prepareNextRoundAtTheLast();

    // Every entry in list order: what each round is arranged from.
    std::vector<std::size_t> listOrder() const;

    ShuffleMode m_shuffle;
    RandomSource* m_random; // a pointer, so that an order can be replaced by a new one
    std::size_t m_count;
    std::vector<std::size_t> m_round;
    std::vector<std::size_t> m_nextRound; // drawn once the last entry of m_round is current
    std::size_t m_position = 0;
};

} // namespace canvasfall
