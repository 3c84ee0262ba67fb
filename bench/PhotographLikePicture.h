#pragma once

#include "painting/Picture.h"

#include <cstdint>

namespace canvasfall {

// How busy a scene is: how many objects with hard edges, the smallest and largest of them as
// fractions of the picture's width, and how strong the fine texture and the grain are. The
// defaults give an ordinary photograph: at Filter 100 a 1024 × 768 one has about as many
// regions and waves as a real one (about 14,000 waves; 28,000 at 1920 × 1080).
struct PhotographDetail {
    int objects = 12;
    float smallestObject = 0.04f;
    float largestObject = 0.16f;
    float texture = 30;
    float grain = 16;
};

// A detailed photograph, like a busy street or a circuit board: many small objects and strong
// fine texture. At Filter 100 a 1920 × 1080 one has about 7,000 regions and 61,500 waves.
inline constexpr PhotographDetail DetailedPhotograph { 120, 0.005f, 0.04f, 60, 35 };

// A deterministic picture with what makes a photograph hard for the painter: a smooth gradient
// of light, textures at several scales, objects with hard edges and a little sensor noise.
// Larger pictures show the same scene photographed with more pixels.
Picture photographLikePicture(
    int width, int height, PhotographDetail detail = {}, std::uint32_t seed = 1);

} // namespace canvasfall
