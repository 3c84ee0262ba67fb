#include "IdleMinutesSetting.h"

#include "store/Int16Text.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace canvasfall {

namespace {

// Without blanks at either end, and without byte-order marks at the start, which editors write
// and the store reads as no part of a line or a value.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    while (!text.empty() && (blank(text.front()) || text.starts_with(ByteOrderMark)))
        text.remove_prefix(blank(text.front()) ? 1 : ByteOrderMark.size());
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameLetters(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x))
            == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

IdleMinutesSetting::IdleMinutesSetting(std::filesystem::path filePath)
    : m_filePath(std::move(filePath))
{
}

int IdleMinutesSetting::read() const
{
    std::string content;
    if (const int file = open(m_filePath.c_str(), O_RDONLY | O_CLOEXEC); file >= 0) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(file, buffer, sizeof buffer)) > 0)
            content.append(buffer, static_cast<std::size_t>(got));
        close(file);
    }
    bool inSection = false;
    std::string_view rest(content);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        const std::string_view line = trimmed(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inSection = sameLetters(trimmed(line.substr(1, line.size() - 2)), "Config");
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos
            || !sameLetters(trimmed(line.substr(0, equals)), "IdleMinutes"))
            continue;
        const std::optional<std::int16_t> minutes = int16FromText(line.substr(equals + 1));
        return minutes ? std::max<int>(*minutes, 0) : 0;
    }
    return 0;
}

} // namespace canvasfall
