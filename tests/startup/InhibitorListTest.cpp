#include "startup/InhibitorList.h"

#include <cstdint>
#include <gtest/gtest.h>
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
        cookies.insert(holds.inhibit(Player, "player", "video"));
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
}

TEST(InhibitorList, AClientThatLeavesTakesOnlyItsOwnHoldsAlong)
{
    InhibitorList holds;
    holds.inhibit(Player, "player", "video");
    holds.inhibit(Player, "player", "second video");
    const std::uint32_t browser = holds.inhibit(Browser, "browser", "call");

    holds.clientLeft(Player);
    EXPECT_FALSE(holds.holdsAny(Player));
    EXPECT_TRUE(holds.holdsAny(Browser));
    EXPECT_FALSE(holds.empty());
    EXPECT_TRUE(holds.uninhibit(browser, Browser));
    EXPECT_TRUE(holds.empty());
}

} // namespace
} // namespace canvasfall
