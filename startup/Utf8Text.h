#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace canvasfall {

// The few text operations the command line's rules need, over UTF-8.

// The words joined by single blanks, empty words included, as they stood on the command line.
std::string joinWords(const std::vector<std::string>& words);

// The text without blanks at either end: the ASCII ones and every Unicode space or line
// separator, so a no-break space pasted around a switch counts as a blank too.
std::string_view trimBlanks(std::string_view text);

// A to Z in lower case and every other byte as it is. Switches, options and window ids are
// ASCII; the only other letters whose lower case is ASCII, the Kelvin sign and the capital I
// with a dot, become "k" and "i", which begin no switch.
std::string toLowerAscii(std::string_view text);

} // namespace canvasfall
