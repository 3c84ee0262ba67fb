#pragma once

namespace canvasfall {

// How a picture larger than the screen is shown. A picture that fits is shown at its natural size
// under either choice.
enum class FitMode {
    // Centred at its natural size; what lies beyond the screen is cut off equally on both sides.
    NaturalSize = 0,
    // Scaled down, keeping its shape, until it fits inside the screen; never enlarged.
    ShrinkLargerThanScreen = 1,
};

// Whether each round through the picture list comes in a new random order or in list order.
enum class ShuffleMode {
    Off = 0,
    On = 1,
};

// The two options that came with photographs: the key, its first-run value, what the screensaver
// and the dialog read when the key is missing, and the range the dialog offers, the same fields
// as a row of the settings table. They live here because that table is still written over Qt's
// types; each becomes a row of it once it is plain.
struct PhotoSetting {
    const char* key;
    const char* firstRunValue;
    const char* screensaverDefault;
    const char* dialogDefault;
    int minimum;
    int maximum;
};

namespace PhotoSettings {

// Photographs from a camera or a telephone are mostly larger than the screen, and at their
// natural size only their middle would show: shrinking is the first choice, and what a store
// that predates the option reads, like every other option whose key is missing.
inline constexpr PhotoSetting Fit { "Fit", "1", "1", "1", 0, 1 };
// The list's own order unless asked otherwise, as before the option existed.
inline constexpr PhotoSetting Shuffle { "Shuffle", "0", "0", "0", 0, 1 };

// A stored number as the choice it stands for; values outside the range are clamped to it.
constexpr FitMode fitModeOf(int value)
{
    return value <= 0 ? FitMode::NaturalSize : FitMode::ShrinkLargerThanScreen;
}
constexpr ShuffleMode shuffleModeOf(int value)
{
    return value <= 0 ? ShuffleMode::Off : ShuffleMode::On;
}

} // namespace PhotoSettings

} // namespace canvasfall
