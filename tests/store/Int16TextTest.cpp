/*
 * Checks int16FromText against a table in which each case gives a text and either the 16-bit value
 * it must yield or nullopt for a refusal. The cases cover both ends of the range (-32768 and 32767
 * are read, and one step past either is refused), signs, long runs of leading zeros, blanks around
 * and inside the number, words, fractions, and the characters outside ASCII named by each case.
 */
#include "store/Int16Text.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace canvasfall {
namespace {

struct Int16Case {
    const char* name;
    std::string_view text;
    std::optional<std::int16_t> value;
};

class Int16TextTest : public testing::TestWithParam<Int16Case> { };

TEST_P(Int16TextTest, ReadsDecimalsThatFitSixteenBits)
{
    EXPECT_EQ(int16FromText(GetParam().text), GetParam().value);
}

// The last argument names each instance by its case, so a failure reads as
// Texts/Int16TextTest.ReadsDecimalsThatFitSixteenBits/TooHigh.
INSTANTIATE_TEST_SUITE_P(Texts, Int16TextTest,
    testing::Values(Int16Case { "Plain", "42", 42 }, Int16Case { "Signs", "+7", 7 },
        Int16Case { "Negative", "-3", -3 }, Int16Case { "Lowest", "-32768", -32768 },
        Int16Case { "Highest", "32767", 32767 }, Int16Case { "TooHigh", "32768", std::nullopt },
        Int16Case { "TooLow", "-32769", std::nullopt },
        Int16Case { "ManyLeadingZeros", "00000000000000000000012", 12 },
        Int16Case { "HugeNumber", "99999999999999999999999", std::nullopt },
        Int16Case { "AsciiBlanks", " \t2\r\n", 2 },
        Int16Case { "NoBreakSpaces",
            "\xC2\xA0"
            "5\xE3\x80\x80",
            5 },
        Int16Case { "BlankInside", "1 2", std::nullopt },
        Int16Case { "SignAlone", "-", std::nullopt }, Int16Case { "TwoSigns", "+-1", std::nullopt },
        Int16Case { "Empty", "", std::nullopt }, Int16Case { "OnlyBlanks", "  ", std::nullopt },
        Int16Case { "Word", "soon", std::nullopt }, Int16Case { "Fraction", "1.5", std::nullopt },
        Int16Case { "ArabicDigits", "\xD9\xA3", std::nullopt }),
    [](const testing::TestParamInfo<Int16Case>& info) { return info.param.name; });

} // namespace
} // namespace canvasfall
