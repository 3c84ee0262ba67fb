/*
 * Overwrites each row from the horizon down with a mirrored, rippled copy of the rows above it,
 * blended towards the water colour. Every pixel samples fractal noise whose scale follows
 * perspective. The noise shifts where the mirror image is read from and shades the result. Each
 * noise value is also kept in a row-major vector, one per written pixel.
 */
#include "WaterReflection.h"

#include "ValueNoise.h"

#include <cmath>

namespace demo {

std::vector<float> reflectInWater(QImage& image, double horizon, const WaterLook& look)
{
    const int width = image.width();
    const int height = image.height();
    // Water starts at the first whole row at or below the horizon. With horizon 400.3, row 401
    // mirrors to 2 × 400.3 − 401 = 399.6, which is read as row 399.
    const int horizonRow = static_cast<int>(std::ceil(horizon));
    const ValueNoise waves(look.seed);
    std::vector<float> ripples;
    ripples.reserve(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height - horizonRow));
    for (int y = horizonRow; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double depth = (y - horizon) / (height - horizon);
        // Waves of the same size look flatter and closer together the further away they are.
        const double perspective = 1.0 / (depth + 0.04);
        for (int x = 0; x < width; ++x) {
            const double across = static_cast<double>(x) / height;
            const double wave
                = waves.fractal(across * 0.3 * perspective + 5.0, perspective * 3.0, 4, 0.5);
            ripples.push_back(static_cast<float>(wave));
            const double offset = (wave - 0.5) * (0.05 + depth) * look.ripple;
            const int sourceX = std::clamp(static_cast<int>(x + offset * 0.6), 0, width - 1);
            // Clamping to horizonRow − 1 keeps every read above the water, so no pixel reads a row
            // this loop has already overwritten.
            const int sourceY
                = std::clamp(static_cast<int>(2.0 * horizon - y + offset * look.verticalSmear), 0,
                    horizonRow - 1);
            Rgb colour = Rgb::from(image.pixel(sourceX, sourceY));
            // The reflection's share falls from 0.82 at the horizon to 0.44 at the bottom, where
            // the water's own colour shows more.
            const double reflectivity = 0.82 - 0.38 * depth;
            colour = mix(look.colour, colour, reflectivity);
            line[x] = (colour * (0.92 + 0.2 * (wave - 0.5))).toQRgb();
        }
    }
    return ripples;
}

} // namespace demo
