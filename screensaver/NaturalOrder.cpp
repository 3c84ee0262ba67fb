#include "NaturalOrder.h"

namespace canvasfall {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

unsigned char folded(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// The run of digits that starts at text[from], without its leading zeros (one zero stays of a
// run of zeros); from moves past the run.
std::string_view numberAt(std::string_view text, std::size_t& from)
{
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    std::size_t first = from;
    while (first + 1 < end && text[first] == '0')
        ++first;
    from = end;
    return text.substr(first, end - first);
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

int compareNaturally(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Numbers of any length: the longer one (without leading zeros) is larger, and of
            // two as long the first differing digit decides.
            const std::string_view numberA = numberAt(a, i);
            const std::string_view numberB = numberAt(b, j);
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size() ? -1 : 1;
            if (const int order = numberA.compare(numberB); order != 0)
                return sign(order);
            continue;
        }
        // A digit against anything else compares as the character it is, so a number sorts
        // where its first digit would.
        const unsigned char charA = folded(a[i]);
        const unsigned char charB = folded(b[j]);
        if (charA != charB)
            return charA < charB ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Equal as read: the bytes decide, so "IMG1" and "img1" or "a01" and "a1" keep one order.
    return sign(a.compare(b));
}

} // namespace canvasfall
