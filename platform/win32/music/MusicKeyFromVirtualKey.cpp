#include "MusicKeyFromVirtualKey.h"

namespace canvasfall::win32 {

MusicKey musicKeyFromVirtualKey(WPARAM virtualKey)
{
    // Letter keys report their capital letter.
    switch (virtualKey) {
    case 'N':
        return MusicKey::N;
    case 'Q':
        return MusicKey::Q;
    case 'S':
        return MusicKey::S;
    default:
        return MusicKey::Other;
    }
}

} // namespace canvasfall::win32
