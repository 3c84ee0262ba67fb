#include "screensaver/PictureOrder.h"

#include "painting/SeededRandomSource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <vector>

namespace canvasfall {
namespace {

// Fails the test when a number is drawn: the list's own order must not use up any of the
// numbers the painting would otherwise draw.
class NoRandomNumbers : public RandomSource {
public:
    float nextUniform() override
    {
        ADD_FAILURE() << "a random number was drawn";
        return 0.0f;
    }
};

// The entries shown over rounds: the first, then one for each call of next().
std::vector<std::size_t> shown(PictureOrder& order, std::size_t rounds)
{
    std::vector<std::size_t> entries { order.current() };
    while (entries.size() < rounds * order.count())
        entries.push_back(order.next());
    return entries;
}

TEST(PictureOrder, WithoutShuffleShowsTheListInItsOrderRoundAfterRound)
{
    NoRandomNumbers random;
    const struct {
        std::size_t count;
        std::vector<std::size_t> expected;
    } cases[] = {
        { 3, { 0, 1, 2, 0, 1, 2, 0, 1, 2 } }, { 2, { 0, 1, 0, 1, 0, 1 } }, { 1, { 0, 0, 0 } },
        { 0, { 0, 0, 0 } }, // an empty list shows the default picture in its place
    };
    for (const auto& c : cases) {
        PictureOrder order(c.count, ShuffleMode::Off, random);
        EXPECT_EQ(shown(order, 3), c.expected) << c.count << " entries";
    }
}

TEST(PictureOrder, ShuffledEveryRoundShowsEachEntryOnceAndNoneTwiceInARow)
{
    constexpr std::size_t Rounds = 400;
    for (const std::size_t count : { 1, 2, 3, 5, 12 }) {
        SCOPED_TRACE(std::to_string(count) + " entries");
        SeededRandomSource random(20240517);
        PictureOrder order(count, ShuffleMode::On, random);
        const std::vector<std::size_t> entries = shown(order, Rounds);

        std::vector<std::size_t> everyEntry(count);
        std::iota(everyEntry.begin(), everyEntry.end(), std::size_t { 0 });
        std::set<std::vector<std::size_t>> roundsSeen;
        std::set<std::size_t> firsts;
        for (std::size_t round = 0; round < Rounds; ++round) {
            const auto begin = entries.begin() + static_cast<std::ptrdiff_t>(round * count);
            std::vector<std::size_t> thisRound(begin, begin + static_cast<std::ptrdiff_t>(count));
            firsts.insert(thisRound.front());
            roundsSeen.insert(thisRound);
            std::sort(thisRound.begin(), thisRound.end());
            ASSERT_EQ(thisRound, everyEntry) << "round " << round;
        }
        for (std::size_t i = 1; count > 1 && i < entries.size(); ++i)
            ASSERT_NE(entries[i], entries[i - 1]) << "at " << i;

        // Rounds really differ, and the rule at the seam does not pin which entry begins one.
        if (count >= 3) {
            EXPECT_GT(roundsSeen.size(), 1u);
            EXPECT_EQ(firsts.size(), count);
        }
    }
}

TEST(PictureOrder, TheSameSeedGivesTheSameOrder)
{
    SeededRandomSource first(7);
    SeededRandomSource second(7);
    PictureOrder a(9, ShuffleMode::On, first);
    PictureOrder b(9, ShuffleMode::On, second);
    EXPECT_EQ(shown(a, 10), shown(b, 10));
}

} // namespace
} // namespace canvasfall
