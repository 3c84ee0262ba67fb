#pragma once

#include <string>
#include <utility>

namespace canvasfall {

// One setting to write: its name and its text, both UTF-8.
using SettingEntry = std::pair<std::string, std::string>;

} // namespace canvasfall
