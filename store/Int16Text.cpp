/*
 * Parses a signed 16-bit decimal value digit by digit, checking range as it goes so no input can
 * overflow.
 */
#include "Int16Text.h"

#include "Utf8Text.h"

namespace canvasfall {

namespace {

constexpr int Lowest = -32768;
constexpr int Highest = 32767;

} // namespace

std::optional<std::int16_t> int16FromText(std::string_view text)
{
    text = withoutBlanks(text);
    if (text.empty())
        return std::nullopt;
    const bool negative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Leading zeros may be many; the value may not.
        value = value * 10 + (c - '0');
        // The running value never exceeds 32768 before the next multiply. For example, "000012"
        // passes, while "99999" stops at 99999.
        if (value > -static_cast<long long>(Lowest))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // This catches "+32768" and "32768", which the loop lets through for the sake of "-32768".
    if (value < Lowest || value > Highest)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

} // namespace canvasfall
