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

// The stored numbers of the options that came with photographs (the keys Fit and Shuffle of the
// settings table) as the choices they stand for.
namespace PhotoSettings {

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
