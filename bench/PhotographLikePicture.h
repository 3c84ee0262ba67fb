#pragma once

#include "painting/Picture.h"

#include <cstdint>

namespace canvasfall {

// A deterministic picture with what makes a photograph hard for the painter: a smooth gradient
// of light, textures at several scales, objects with hard edges and a little sensor noise. At
// Filter 100 a 1024 × 768 one has about as many regions and waves as a real photograph.
Picture photographLikePicture(int width, int height, std::uint32_t seed = 1);

} // namespace canvasfall
