#pragma once

#include <string>
#include <vector>

namespace canvasfall::win32 {

// The arguments after the program's name, split by Windows' own rules (quotes group blanks) and
// in UTF-8, as the cores take a command line.
std::vector<std::string> commandLineArguments();

} // namespace canvasfall::win32
