/*
 * Trims blanks from both ends of UTF-8 text by dropping one blank at a time. An ASCII blank is
 * found with a single byte test, and any other blank by matching a whole encoded sequence from a
 * fixed table. Alongside that it offers ASCII-only case folding and comparison, which leave every
 * other byte as it is.
 */
#include "Utf8Text.h"

#include <algorithm>
#include <array>

namespace canvasfall {

namespace {

// The blanks beyond ASCII: every Unicode space or line separator, in UTF-8.
constexpr std::array<std::string_view, 19> Blanks = { "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80" };

// Every blank beyond ASCII starts and ends with a byte beyond ASCII, so an ASCII byte at the end
// settles the question at once.
bool isAsciiByte(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

bool isAsciiBlank(char byte)
{
    // '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

bool dropLeadingBlank(std::string_view& text)
{
    if (text.empty())
        return false;
    if (isAsciiByte(text.front())) {
        if (!isAsciiBlank(text.front()))
            return false;
        text.remove_prefix(1);
        return true;
    }
    // A non-ASCII first byte is compared against each whole sequence, so a lone or broken lead
    // byte matches none and stops the trim.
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
    if (text.empty())
        return false;
    if (isAsciiByte(text.back())) {
        if (!isAsciiBlank(text.back()))
            return false;
        text.remove_suffix(1);
        return true;
    }
    for (std::string_view blank : Blanks) {
        if (text.ends_with(blank)) {
            text.remove_suffix(blank.size());
            return true;
        }
    }
    return false;
}

} // namespace

char asciiLower(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
}

std::string_view withoutBlanks(std::string_view text)
{
    // Leading blanks go first, then trailing ones; each loop stops at the first byte that is no
    // blank, so a text made only of blanks ends empty.
    while (dropLeadingBlank(text)) { }
    while (dropTrailingBlank(text)) { }
    return text;
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

std::string asciiLowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), asciiLower);
    return lower;
}

} // namespace canvasfall
