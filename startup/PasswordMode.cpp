#include "PasswordMode.h"

namespace canvasfall {

QString passwordModeText()
{
    return QStringLiteral("Canvasfall has no password of its own: locking the screen belongs to "
                          "the system's screen locker, which asks for your login password.");
}

} // namespace canvasfall
