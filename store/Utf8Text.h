#pragma once

#include <string>
#include <string_view>

namespace canvasfall {

// The text without the blanks at its ends: the ASCII ones and every Unicode space or line
// separator, in UTF-8. Bytes that are not UTF-8 are never blanks.
std::string_view withoutBlanks(std::string_view text);

// Setting names match without regard to the case of their ASCII letters; every other byte
// matches only itself.
bool sameIgnoringCase(std::string_view a, std::string_view b);
char asciiLower(char byte);
std::string asciiLowerCase(std::string_view text);

} // namespace canvasfall
