#include "Int16Text.h"

#include <array>

namespace canvasfall {

namespace {

// The blanks a stored value may carry around its number: the ASCII ones and every Unicode space
// or line separator, in UTF-8.
constexpr std::array<std::string_view, 25> Blanks
    = { "\t", "\n", "\v", "\f", "\r", " ", "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\x80",
          "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
          "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
          "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80" };

bool dropLeadingBlank(std::string_view& text)
{
    for (std::string_view blank : Blanks) {
        if (text.starts_with(blank)) {
            text.remove_prefix(blank.size());
            return true;
        }
    }
    return false;
}

bool dropTrailingBlank(std::string_view& text)
{
    for (std::string_view blank : Blanks) {
        if (text.ends_with(blank)) {
            text.remove_suffix(blank.size());
            return true;
        }
    }
    return false;
}

constexpr int Lowest = -32768;
constexpr int Highest = 32767;

} // namespace

std::optional<std::int16_t> int16FromText(std::string_view text)
{
    while (dropLeadingBlank(text)) { }
    while (dropTrailingBlank(text)) { }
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
        if (value > -static_cast<long long>(Lowest))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < Lowest || value > Highest)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

} // namespace canvasfall
