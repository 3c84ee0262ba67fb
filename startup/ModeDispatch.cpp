#include "ModeDispatch.h"

#include "store/Utf8Text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace canvasfall {

namespace {

bool isAsciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// Whether the text is a decimal number as the host's protocol may write one: ASCII blanks, a
// sign, digits with at most one point (a point alone is no number), and an exponent. The line
// is in lower case, so the exponent's letter is "e". Words such as "inf" are no number.
bool readsAsNumber(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && isAsciiBlank(text[at]))
        ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t integerEnd = skipDigits(text, at);
    bool anyDigit = integerEnd > at;
    at = integerEnd;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionEnd = skipDigits(text, at + 1);
        anyDigit = anyDigit || fractionEnd > at + 1;
        at = fractionEnd;
    }
    if (!anyDigit)
        return false;
    if (at < text.size() && text[at] == 'e') {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const std::size_t exponentEnd = skipDigits(text, at);
        if (exponentEnd == at)
            return false;
        at = exponentEnd;
    }
    return at == text.size();
}

// The window id a number names, rounded to the nearest whole number with ties to even; 0 when
// it names none.
unsigned long windowIdOf(std::string_view number)
{
    while (isAsciiBlank(number.front()))
        number.remove_prefix(1);
    // from_chars takes a minus sign but no plus sign.
    if (number.front() == '+')
        number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return 0;
    value = std::nearbyint(value);
    if (value < 0 || value > std::numeric_limits<std::uint32_t>::max())
        return 0;
    return static_cast<unsigned long>(value);
}

} // namespace

std::string joinWords(const std::vector<std::string>& words)
{
    std::string joined;
    for (const std::string& word : words) {
        if (&word != &words.front())
            joined += ' ';
        joined += word;
    }
    return joined;
}

std::string normaliseCommandLine(const std::vector<std::string>& arguments)
{
    return asciiLowerCase(withoutBlanks(joinWords(arguments)));
}

std::string_view switchOf(std::string_view normalisedCommandLine)
{
    return normalisedCommandLine.substr(0, 2);
}

unsigned long windowIdFromTail(std::string_view normalisedCommandLine)
{
    for (std::size_t length = normalisedCommandLine.size(); length >= 1; --length) {
        const std::string_view tail
            = normalisedCommandLine.substr(normalisedCommandLine.size() - length);
        if (readsAsNumber(tail))
            return windowIdOf(tail);
    }
    return 0;
}

ModeChoice chooseMode(const std::vector<std::string>& arguments, const DesktopFacts& facts)
{
    const std::string commandLine = normaliseCommandLine(arguments);
    const std::string_view choice = switchOf(commandLine);

    if (choice == "/s" && !facts.hostDialogOpen() && facts.anotherInstanceRunning())
        return { Mode::None, 0 };

    if (choice.empty() || choice == "/s")
        return { Mode::Run, 0 };
    if (choice == "/p")
        return { Mode::Preview, windowIdFromTail(commandLine) };
    if (choice == "/c")
        return { Mode::Configure, 0 };
    if (choice == "/a")
        return { Mode::Password, 0 };
    return { Mode::None, 0 };
}

} // namespace canvasfall
