/*
 * Provides the UTF-8 text helpers for the command line: joining arguments, trimming blanks and
 * lowering ASCII letters. Trimming works on a string_view and peels one blank at a time from each
 * end, using the table of blank sequences.
 */
#include "Utf8Text.h"

#include <algorithm>
#include <array>

namespace canvasfall {

namespace {

// The ASCII blanks and every Unicode space or line separator, in UTF-8.
constexpr std::array<std::string_view, 25> Blanks
    = { "\t", "\n", "\v", "\f", "\r", " ", "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\x80",
          "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
          "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
          "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80" };

// Removes at most one blank, the first table entry the text starts with, and reports whether it
// removed one so the caller can loop until none is left.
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

} // namespace

std::string joinWords(const std::vector<std::string>& words)
{
    std::string joined;
    for (const std::string& word : words) {
        // Comparing addresses finds the first element even when later words are equal to it. An
        // empty vector joins to an empty string.
        if (&word != &words.front())
            joined += ' ';
        joined += word;
    }
    return joined;
}

std::string_view trimBlanks(std::string_view text)
{
    // The result views the caller's text, which must outlive it. For example, "  /s\n" trims to
    // "/s", and all-blank text trims to empty.
    while (dropLeadingBlank(text)) { }
    while (dropTrailingBlank(text)) { }
    return text;
}

std::string toLowerAscii(std::string_view text)
{
    std::string lower(text);
    // Only the bytes 'A' to 'Z' change, so every byte of a multi-byte UTF-8 character stays as it
    // is.
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

} // namespace canvasfall
