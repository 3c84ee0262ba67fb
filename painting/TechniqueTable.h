#pragma once

#include "painting/ColorRules.h"

#include <optional>
#include <span>

namespace canvasfall {

// One pass of a technique: the module whose colour rule it draws with, and the channel masks
// the driver sets right before it (none for the modules that do not read them).
struct PaintPass {
    PaintModule module = PaintModule::OwnColor;
    std::optional<ChannelMasks> masks;
};

// The passes of the Paint setting's technique, in order; empty for a value outside 0..4.
std::span<const PaintPass> passesOfTechnique(int technique);

} // namespace canvasfall
