#include "DesktopEntryExec.h"

#include <algorithm>

namespace canvasfall {

namespace {

// The characters that make an argument need quotes.
constexpr std::string_view ReservedCharacters = " \t\n\"'\\><~|&;$*?#()`";

// The characters that stay special inside quotes and take a backslash there.
constexpr std::string_view EscapedInQuotes = "\"`$\\";

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool canBeWritten(std::string_view text)
{
    return std::none_of(text.begin(), text.end(),
        [](char c) { return isControl(c) && c != '\t' && c != '\n' && c != '\r'; });
}

// One argument of the command line, quoted when asked or needed, before the string escapes.
std::string commandArgument(std::string_view text, bool alwaysQuoted)
{
    const bool quoted = alwaysQuoted || text.empty()
        || text.find_first_of(ReservedCharacters) != std::string_view::npos;
    std::string argument;
    if (quoted)
        argument += '"';
    for (const char c : text) {
        if (quoted && EscapedInQuotes.find(c) != std::string_view::npos)
            argument += '\\';
        else if (c == '%')
            argument += '%';
        argument += c;
    }
    if (quoted)
        argument += '"';
    return argument;
}

// The escapes of a string value, which a reader undoes before it splits the command line.
std::string stringValue(std::string_view text)
{
    std::string value;
    for (const char c : text) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    return value;
}

} // namespace

std::optional<std::string> desktopEntryExec(
    std::string_view program, const std::vector<std::string>& arguments)
{
    if (!canBeWritten(program)
        || !std::all_of(arguments.begin(), arguments.end(),
            [](const std::string& argument) { return canBeWritten(argument); }))
        return std::nullopt;
    std::string command = commandArgument(program, true);
    for (const std::string& argument : arguments)
        command += ' ' + commandArgument(argument, false);
    return stringValue(command);
}

} // namespace canvasfall
