#include "startup/InhibitorList.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>

namespace canvasfall {
namespace {

const std::string Player = ":1.7";
const std::string Browser = ":1.9";

TEST(InhibitorList, EveryHoldHasItsOwnCookieAndEndsOnlyWithIt)
{
    InhibitorList holds;
    std::set<std::uint32_t> cookies;
    for (int i = 0; i < 50; ++i)
        cookies.insert(holds.inhibit(Player, "player", "video").value());
    EXPECT_EQ(cookies.size(), 50u);
    EXPECT_EQ(cookies.count(0), 0u);

    const std::uint32_t first = *cookies.begin();
    EXPECT_FALSE(holds.uninhibit(first, Browser)) << "another client's cookie";
    EXPECT_TRUE(holds.uninhibit(first, Player));
    EXPECT_FALSE(holds.uninhibit(first, Player)) << "a cookie counts once";
    EXPECT_FALSE(holds.uninhibit(0, Player));
    for (const std::uint32_t cookie : cookies) {
        if (cookie != first) {
            EXPECT_TRUE(holds.uninhibit(cookie, Player));
        }
    }
    EXPECT_TRUE(holds.empty());
    EXPECT_FALSE(holds.holdsAny(Player));
}

TEST(InhibitorList, AClientThatLeavesTakesOnlyItsOwnHoldsAlong)
{
    InhibitorList holds;
    const std::uint32_t video = holds.inhibit(Player, "player", "video").value();
    holds.inhibit(Player, "player", "second video");
    const std::uint32_t browser = holds.inhibit(Browser, "browser", "call").value();

    holds.clientLeft(Player);
    EXPECT_FALSE(holds.holdsAny(Player));
    EXPECT_EQ(holds.find(video), nullptr);
    EXPECT_TRUE(holds.holdsAny(Browser));
    EXPECT_FALSE(holds.empty());
    EXPECT_TRUE(holds.uninhibit(browser, Browser));
    EXPECT_TRUE(holds.empty());
}

// A client that keeps asking is refused beyond its share, without touching anyone else's; a
// hold it lets go of, or its leaving, makes room again.
TEST(InhibitorList, AClientHoldsOnlySoManyAtOnce)
{
    InhibitorList holds;
    std::uint32_t last = 0;
    for (std::size_t i = 0; i < InhibitorList::MostHoldsPerClient; ++i) {
        const auto cookie = holds.inhibit(Player, "player", "video");
        ASSERT_TRUE(cookie.has_value()) << "refused hold " << i;
        last = *cookie;
    }
    EXPECT_FALSE(holds.inhibit(Player, "player", "one more"));
    EXPECT_EQ(holds.size(), InhibitorList::MostHoldsPerClient) << "a refused hold was kept";
    EXPECT_TRUE(holds.inhibit(Browser, "browser", "call"));

    ASSERT_TRUE(holds.uninhibit(last, Player));
    EXPECT_TRUE(holds.inhibit(Player, "player", "video"));
    EXPECT_FALSE(holds.inhibit(Player, "player", "one more"));
    holds.clientLeft(Player);
    EXPECT_TRUE(holds.inhibit(Player, "player", "video"));
}

struct TextCase {
    const char* name;
    std::string text;
    std::size_t keptBytes;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class InhibitorTexts : public testing::TestWithParam<TextCase> { };

// What a client sends as its name and reason is kept only up to a length, cut between
// characters.
TEST_P(InhibitorTexts, AreKeptUpToTheLongestLengthCutBetweenCharacters)
{
    const TextCase& c = GetParam();
    InhibitorList holds;
    const std::uint32_t cookie = holds.inhibit(Player, c.text, c.text).value();
    const InhibitorList::Hold* hold = holds.find(cookie);
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->application, c.text.substr(0, c.keptBytes));
    EXPECT_EQ(hold->reason, c.text.substr(0, c.keptBytes));
}

constexpr std::size_t Longest = InhibitorList::LongestText;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lengths, InhibitorTexts, testing::Values(
    TextCase { "short", "playing a film", 14 },
    TextCase { "empty", "", 0 },
    TextCase { "exactly_the_longest", std::string(Longest, 'a'), Longest },
    TextCase { "a_mebibyte", std::string(1 << 20, 'a'), Longest },
    // "é" is two bytes, the first of them the last byte that fits.
    TextCase { "two_byte_character_across_the_end", std::string(Longest - 1, 'a') + "\xC3\xA9" "b", Longest - 1 },
    TextCase { "two_byte_character_at_the_end", std::string(Longest - 2, 'a') + "\xC3\xA9" "b", Longest },
    // A four-byte emoji whose first three bytes fit.
    TextCase { "four_byte_character_across_the_end", std::string(Longest - 3, 'a') + "\xF0\x9F\x8E\xAC" "b", Longest - 3 }),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });
// clang-format on

// After four billion holds the count starts again, but never at 0 (which programs take for "no
// cookie"), and a cookie given before still lets go.
TEST(InhibitorList, CookiesSkipZeroWhenTheCountWraps)
{
    InhibitorList holds(std::numeric_limits<std::uint32_t>::max() - 1);
    const std::uint32_t beforeWrap = holds.inhibit(Player, "player", "video").value();
    EXPECT_EQ(beforeWrap, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(holds.inhibit(Player, "player", "video"), 1u);
    EXPECT_TRUE(holds.uninhibit(beforeWrap, Player));
    EXPECT_EQ(holds.inhibit(Browser, "browser", "call"), 2u);
}

} // namespace
} // namespace canvasfall
