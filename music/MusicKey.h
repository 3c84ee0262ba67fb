#pragma once

namespace canvasfall {

// The keys that mean something to the music while the screensaver runs, by the letter on the
// key whatever the modifiers held with it; every other key is Other.
enum class MusicKey { N, Q, S, Other };

} // namespace canvasfall
