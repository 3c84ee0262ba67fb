/*
 * Maps a Qt key code to a music key, clearing modifier bits first so that a shifted or Ctrl letter
 * still matches.
 */
#include "MusicKeyFromQt.h"

#include <Qt>

namespace canvasfall {

MusicKey musicKeyFromQt(int qtKey)
{
    switch (qtKey & ~int(Qt::KeyboardModifierMask)) {
    case Qt::Key_N:
        return MusicKey::N;
    case Qt::Key_Q:
        return MusicKey::Q;
    case Qt::Key_S:
        return MusicKey::S;
    default:
        return MusicKey::Other;
    }
}

} // namespace canvasfall
