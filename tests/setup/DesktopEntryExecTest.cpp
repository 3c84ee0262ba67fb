/*
 * Checks that desktopEntryExec writes an Exec value a launcher reads back as exactly the program
 * and its arguments, and that it refuses control characters. readExec undoes the value in three
 * passes: string escapes, then quoting, then field codes. The first test writes each case and
 * reads it back, and compares the exact text where one is given. The second test puts each control
 * character in the program path and then in an argument, and expects a refusal both times.
 */
#include "setup/DesktopEntryExec.h"

#include <gtest/gtest.h>

namespace canvasfall {
namespace {

using Arguments = std::vector<std::string>;

// Reads an Exec value back the way a launcher must: the string escapes of the value first, then
// the quoting of the command line, then the field codes of each argument. Anything the format
// does not allow (an unknown escape, a reserved character outside quotes, an unclosed quote, a
// backtick or dollar sign in quotes without its backslash, a backslash in quotes before a
// character that needs none, a field code) makes it nullopt.
std::optional<Arguments> readExec(std::string_view value)
{
    // First pass: undoes the string escapes into text. A backslash at the very end has nothing to
    // escape, so the check below returns nullopt.
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            text += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i]) {
        case 's':
            text += ' ';
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case '\\':
            text += '\\';
            break;
        default:
            return std::nullopt;
        }
    }

    // Space splits words before this set is consulted, so a plain space is allowed outside quotes
    // while a tab or newline there is refused.
    const std::string_view reserved = "\t\n\"'\\><~|&;$*?#()`";
    Arguments words;
    std::string word;
    // inWord marks a word as started even when it has no characters, so a quoted "" still yields
    // one empty argument.
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '"') {
            inWord = true;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Inside quotes a backslash must come before one of " ` $ or a backslash. That
                // character is kept and the backslash is dropped.
                if (text[i] == '\\') {
                    if (i + 1 == text.size()
                        || std::string_view("\"`$\\").find(text[i + 1]) == std::string_view::npos)
                        return std::nullopt;
                    ++i;
                } else if (text[i] == '`' || text[i] == '$') {
                    return std::nullopt;
                }
                word += text[i];
            }
            // The loop ran off the end without finding the closing quote.
            if (i == text.size())
                return std::nullopt;
        } else if (reserved.find(c) != std::string_view::npos) {
            return std::nullopt;
        } else {
            inWord = true;
            word += c;
        }
    }
    if (inWord)
        words.push_back(word);

    for (std::string& argument : words) {
        std::string plain;
        for (std::size_t i = 0; i < argument.size(); ++i) {
            // Only %% is allowed, and it leaves one %, so "100%%" reads back as "100%". A lone %
            // or a trailing % is a field code and makes the value nullopt.
            if (argument[i] == '%' && (i + 1 == argument.size() || argument[++i] != '%'))
                return std::nullopt;
            plain += argument[i];
        }
        argument = plain;
    }
    return words;
}

TEST(DesktopEntryExec, EveryPathComesBackWhole)
{
    // Written values go through both escape layers: the value text \\" becomes \" after the string
    // pass, and the quote pass then keeps a bare ".
    const struct {
        const char* program;
        Arguments arguments;
        const char* written; // nullptr: only the way back is checked
    } cases[] = {
        { "/usr/bin/canvasfall", { "--idle" }, "\"/usr/bin/canvasfall\" --idle" },
        { "/opt/Canvas fall/canvasfall", { "--idle" }, "\"/opt/Canvas fall/canvasfall\" --idle" },
        { "/home/ann/\"quoted\"/canvasfall", { "--idle" },
            R"("/home/ann/\\"quoted\\"/canvasfall" --idle)" },
        { "/home/ann/it's/canvasfall", { "--idle" }, nullptr },
        { "/home/ann/100%/canvasfall", { "--idle" }, "\"/home/ann/100%%/canvasfall\" --idle" },
        { "/home/ann/%u%%/canvasfall", { "--idle" }, nullptr },
        { "/home/$USER/canvasfall", { "--idle" }, R"("/home/\\$USER/canvasfall" --idle)" },
        { "/home/ann/`id`/canvasfall", { "--idle" }, R"("/home/ann/\\`id\\`/canvasfall" --idle)" },
        { "/home/ann/back\\slash/canvasfall", { "--idle" },
            R"("/home/ann/back\\\\slash/canvasfall" --idle)" },
        { "/home/ann/ends in\\", { "--idle" }, nullptr },
        { "/home/Zoë/日本/canvasfall", { "--idle" }, "\"/home/Zoë/日本/canvasfall\" --idle" },
        { "/home/ann/line\nbreak\tand\rreturn", { "--idle" },
            R"("/home/ann/line\nbreak\tand\rreturn" --idle)" },
        { "/home/ann/a=b;c&d|e<f>g~h*i?j#k(l)/canvasfall", { "--idle" }, nullptr },
        { "canvasfall", { "", "two words", "100%", "--idle" },
            R"("canvasfall" "" "two words" 100%% --idle)" },
    };
    for (const auto& c : cases) {
        const std::optional<std::string> exec = desktopEntryExec(c.program, c.arguments);
        // ASSERT rather than EXPECT, because exec is dereferenced below and a refusal would leave
        // nothing to read.
        ASSERT_TRUE(exec) << c.program;
        if (c.written) {
            EXPECT_EQ(*exec, c.written);
        }
        // readExec returns the program as its first word, so the expected command puts the program
        // in front of the arguments.
        Arguments command { c.program };
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(readExec(*exec), command) << *exec;
    }
}

TEST(DesktopEntryExec, AControlCharacterNoEntryCanCarryIsRefused)
{
    // Each string is tried once as the program path and once as an argument, so both positions
    // must refuse it.
    for (const char* path : { "/home/ann/\x01/canvasfall", "/home/ann/\x1B[1m/canvasfall",
             "/home/ann/\x7F/canvasfall" }) {
        EXPECT_EQ(desktopEntryExec(path, { "--idle" }), std::nullopt) << path;
        EXPECT_EQ(desktopEntryExec("/usr/bin/canvasfall", { path }), std::nullopt) << path;
    }
}

} // namespace
} // namespace canvasfall
