#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace canvasfall {

// The value of a desktop entry's Exec key that starts program with arguments, ready to be written
// after "Exec=". The program is always quoted, an argument only when it needs to be; inside the
// quotes a double quote, backtick, dollar sign and backslash are escaped, every percent sign is
// doubled so that none is read as a field code, and the result carries the escapes of a string
// value on top (a backslash doubled, tab, newline and carriage return written \t, \n and \r).
// std::nullopt when a text holds another control character, which no entry can carry. Texts are
// UTF-8.
std::optional<std::string> desktopEntryExec(
    std::string_view program, const std::vector<std::string>& arguments);

} // namespace canvasfall
