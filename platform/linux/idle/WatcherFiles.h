#pragma once

#include <filesystem>
#include <string_view>

namespace canvasfall {

// The program that paints ("canvasfall"), which the watcher starts with "/s".
inline constexpr std::string_view RunProgram = "canvasfall";

// $XDG_CONFIG_HOME/Canvasfall/Canvasfall.ini, or under ~/.config when that is not set (or not an
// absolute path): where the settings dialog writes IdleMinutes.
std::filesystem::path settingsFilePath();

// Canvasfall's programs are installed side by side and built side by side: the watcher finds the
// program it starts in its own folder, so a build tree runs its own programs and never installed
// ones.
std::filesystem::path siblingProgramPath(std::string_view name);

} // namespace canvasfall
