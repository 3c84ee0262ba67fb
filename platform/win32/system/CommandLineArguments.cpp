/*
 * Splits the process's command line with CommandLineToArgvW and converts each argument after the
 * program name to UTF-8.
 */
#include "CommandLineArguments.h"

#include "WideText.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace canvasfall::win32 {

std::vector<std::string> commandLineArguments()
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // When splitting fails, the result is simply empty.
    if (words == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(toUtf8(words[i]));
    LocalFree(words);
    return arguments;
}

} // namespace canvasfall::win32
