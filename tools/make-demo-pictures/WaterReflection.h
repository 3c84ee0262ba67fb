#pragma once

#include "Rgb.h"

#include <QImage>
#include <cstdint>

namespace demo {

// How a stretch of water mirrors what stands above it.
struct WaterLook {
    Rgb colour; // the water's own colour, which shows more towards the viewer
    double ripple; // how far, in pixels, the nearest ripples shift the mirror image
    double verticalSmear; // how much more the ripples stretch the image up and down than sideways
    std::uint32_t seed;
};

// Fills every row from horizon down with the rows above it, mirrored at the horizon and broken
// up by ripples that grow towards the viewer. Returns the ripple value (0..1) of each pixel,
// row by row from the horizon, so a caller can add glitter where the waves face the light.
std::vector<float> reflectInWater(QImage& image, double horizon, const WaterLook& look);

} // namespace demo
