#include "startup/InhibitorList.h"

#include <gtest/gtest.h>
#include <set>

namespace canvasfall {
namespace {

const QString Player = QStringLiteral(":1.7");
const QString Browser = QStringLiteral(":1.9");

TEST(InhibitorList, EveryHoldHasItsOwnCookieAndEndsOnlyWithIt)
{
    InhibitorList holds;
    std::set<quint32> cookies;
    for (int i = 0; i < 50; ++i)
        cookies.insert(holds.inhibit(Player, QStringLiteral("player"), QStringLiteral("video")));
    EXPECT_EQ(cookies.size(), 50u);
    EXPECT_EQ(cookies.count(0), 0u);

    const quint32 first = *cookies.begin();
    EXPECT_FALSE(holds.uninhibit(first, Browser)) << "another client's cookie";
    EXPECT_TRUE(holds.uninhibit(first, Player));
    EXPECT_FALSE(holds.uninhibit(first, Player)) << "a cookie counts once";
    EXPECT_FALSE(holds.uninhibit(0, Player));
    for (const quint32 cookie : cookies) {
        if (cookie != first) {
            EXPECT_TRUE(holds.uninhibit(cookie, Player));
        }
    }
    EXPECT_TRUE(holds.empty());
}

TEST(InhibitorList, AClientThatLeavesTakesOnlyItsOwnHoldsAlong)
{
    InhibitorList holds;
    holds.inhibit(Player, QStringLiteral("player"), QStringLiteral("video"));
    holds.inhibit(Player, QStringLiteral("player"), QStringLiteral("second video"));
    const quint32 browser
        = holds.inhibit(Browser, QStringLiteral("browser"), QStringLiteral("call"));

    holds.clientLeft(Player);
    EXPECT_FALSE(holds.holdsAny(Player));
    EXPECT_TRUE(holds.holdsAny(Browser));
    EXPECT_FALSE(holds.empty());
    EXPECT_TRUE(holds.uninhibit(browser, Browser));
    EXPECT_TRUE(holds.empty());
}

} // namespace
} // namespace canvasfall
