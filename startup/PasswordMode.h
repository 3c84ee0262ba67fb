#pragma once

#include <string>

namespace canvasfall {

// What "/a" says on Linux, where no screensaver has a password of its own: the desktop's
// screen locker asks for the user's login password.
std::string passwordModeText();

} // namespace canvasfall
