#pragma once

#include "music/MusicController.h"

#include <windows.h>

namespace canvasfall::win32 {

// The key of the music a WM_KEYDOWN's virtual key stands for: S, N and Q, whatever Shift or Caps
// Lock say, and Other for every other key.
MusicKey musicKeyFromVirtualKey(WPARAM virtualKey);

} // namespace canvasfall::win32
