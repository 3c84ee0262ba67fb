#pragma once

#include "music/MusicKey.h"

namespace canvasfall {

// The music key a Qt key press stands for. Shift, Ctrl, Alt and Caps Lock do not change what a
// letter key does, so the modifiers in qtKey are ignored.
MusicKey musicKeyFromQt(int qtKey);

} // namespace canvasfall
