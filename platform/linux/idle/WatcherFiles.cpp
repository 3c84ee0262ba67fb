#include "WatcherFiles.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace canvasfall {

namespace {

std::filesystem::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return "/";
}

} // namespace

std::filesystem::path settingsFilePath()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base = configHome ? configHome : "";
    if (!base.is_absolute())
        base = homeFolder() / ".config";
    return base / "Canvasfall" / "Canvasfall.ini";
}

std::filesystem::path siblingProgramPath(std::string_view name)
{
    // The kernel's link to this process's executable; unlike argv[0] it holds when the program
    // was found through PATH.
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    return (failure ? std::filesystem::path(".") : self.parent_path()) / name;
}

} // namespace canvasfall
