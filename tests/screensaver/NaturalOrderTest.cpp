#include "screensaver/NaturalOrder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace canvasfall {
namespace {

int signOf(int value)
{
    return (value > 0) - (value < 0);
}

TEST(NaturalOrder, ReadsNumbersAsNumbersAndLettersWithoutCase)
{
    const struct {
        const char* a;
        const char* b;
        int expected; // the sign of compareNaturally(a, b)
    } cases[] = {
        { "img2", "img10", -1 },
        { "img9.jpg", "img10.jpg", -1 },
        { "IMG2", "img10", -1 },
        { "a", "B", -1 }, // by bytes 'B' would come first
        { "Zebra", "apple", 1 },
        { "img", "img1", -1 },
        { "img.jpg", "img1.jpg", -1 }, // '.' comes before every digit
        { "img1.jpg", "img_1.jpg", -1 }, // '_' comes after every digit
        { "2024-01-05", "2024-1-10", -1 },
        { "x99999999999999999999", "x100000000000000000000", -1 }, // past 64 bits
        { "x123456789012345678901234567890", "x123456789012345678901234567891", -1 },
        { "z", "\xC3\xA9t\xC3\xA9", -1 }, // UTF-8 after ASCII
        { "img0", "img00", -1 }, // equal as read: the bytes decide
        { "img02", "img2", -1 },
        { "IMG1", "img1", -1 },
        { "same", "same", 0 },
        { "", "a", -1 },
        { "", "", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(signOf(compareNaturally(c.a, c.b)), c.expected);
        EXPECT_EQ(signOf(compareNaturally(c.b, c.a)), -c.expected);
    }
}

// Sorting needs a strict weak order; a natural comparison that treats digits and other
// characters inconsistently breaks it, and std::sort then gives orders that depend on the input.
TEST(NaturalOrder, IsATotalOrderThatSortsTheSameFromAnyStart)
{
    const std::vector<std::string> sorted = {
        "",
        " 1",
        "-3",
        "0",
        "00",
        "01",
        "1",
        "1a",
        "2",
        "10",
        "a",
        "A1",
        "a1",
        "a1.b",
        "a1_b",
        "a01b",
        "a1b",
        "a2",
        "A10",
        "a10",
        "ab",
        "b",
        "\xC3\xA9",
    };
    for (const std::string& a : sorted) {
        for (const std::string& b : sorted) {
            for (const std::string& c : sorted) {
                if (naturallyBefore(a, b) && naturallyBefore(b, c)) {
                    EXPECT_TRUE(naturallyBefore(a, c)) << a << " < " << b << " < " << c;
                }
            }
        }
    }
    std::vector<std::string> names = sorted;
    for (int turn = 0; turn < 5; ++turn) {
        std::rotate(names.begin(), names.begin() + 7, names.end());
        std::reverse(names.begin() + turn, names.end());
        std::sort(names.begin(), names.end(), naturallyBefore);
        EXPECT_EQ(names, sorted);
    }
}

} // namespace
} // namespace canvasfall
