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
    // 0 counts as 1). random must outlive the order.
    PictureOrder(std::size_t count, ShuffleMode shuffle, RandomSource& random);

    // The entry shown now: the first of the first round until next() is called.
    std::size_t current() const { return m_round[m_position]; }

    // Moves on to the next entry, into a new round after the last of this one, and returns it.
    std::size_t next();

    std::size_t count() const { return m_round.size(); }

private:
    // Begins a round; previous is the entry the round before ended with, if there was one.
    void startRound(std::optional<std::size_t> previous);

    ShuffleMode m_shuffle;
    RandomSource& m_random;
    std::vector<std::size_t> m_round;
    std::size_t m_position = 0;
};

} // namespace canvasfall
