/*
 * Returns the fixed message for "/a", which explains that the desktop's screen locker handles
 * passwords instead.
 */
#include "PasswordMode.h"

namespace canvasfall {

std::string passwordModeText()
{
    return "Canvasfall has no password of its own: locking the screen belongs to the system's "
           "screen locker, which asks for your login password.";
}

} // namespace canvasfall
