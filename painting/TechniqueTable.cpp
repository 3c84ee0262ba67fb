#include "painting/TechniqueTable.h"

#include <array>

namespace canvasfall {

namespace {

using Module = PaintModule;

// "Full Color"
constexpr std::array FullColorPasses { PaintPass { Module::OwnColor, std::nullopt } };

// "RGB (Red-Green-Blue)": red alone, then red and green, then all channels.
constexpr std::array RedGreenBluePasses {
    PaintPass { Module::ChannelColor, ChannelMasks { 1, 0, 0 } },
    PaintPass { Module::ChannelColor, ChannelMasks { 1, 1, 0 } },
    PaintPass { Module::ChannelColor, ChannelMasks { 1, 1, 1 } },
};

// "Black and White": gray, then colour.
constexpr std::array BlackAndWhitePasses {
    PaintPass { Module::GrayColor, std::nullopt },
    PaintPass { Module::OwnColor, std::nullopt },
};

// "Black and White and Color": gray with blue, then with green and blue, then colour.
constexpr std::array BlackAndWhiteAndColorPasses {
    PaintPass { Module::TintColor, ChannelMasks { 0, 0, 1 } },
    PaintPass { Module::TintColor, ChannelMasks { 0, 1, 1 } },
    PaintPass { Module::TintColor, ChannelMasks { 1, 1, 1 } },
};

// "Dark to Light": the picture without its gray part, then colour.
constexpr std::array DarkToLightPasses {
    PaintPass { Module::DarkColor, std::nullopt },
    PaintPass { Module::OwnColor, std::nullopt },
};

} // namespace

std::span<const PaintPass> passesOfTechnique(int technique)
{
    switch (technique) {
    case 0:
        return FullColorPasses;
    case 1:
        return RedGreenBluePasses;
    case 2:
        return BlackAndWhitePasses;
    case 3:
        return BlackAndWhiteAndColorPasses;
    case 4:
        return DarkToLightPasses;
    default:
        return {};
    }
}

} // namespace canvasfall
