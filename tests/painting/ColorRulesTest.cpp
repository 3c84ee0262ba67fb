/*
 * Table tests of colorFor: each row gives a paint module, channel masks and a pixel, and the
 * colour expected; the row's name names its test.
 */
#include "painting/ColorRules.h"

#include <gtest/gtest.h>

namespace canvasfall {
namespace {

struct ColorCase {
    const char* name;
    PaintModule module;
    ChannelMasks masks;
    Color pixel;
    Color drawn;
};

constexpr Color rgb(int r, int g, int b)
{
    return composeColor(r, g, b);
}

// The rows bear out these rules: own colour ignores the masks; gray gives each channel (r+g+b)/3
// rounded to nearest, so 255/3 is 85 and 2/3 becomes 1; tint keeps a channel whose mask is 1 and
// grays the rest, so red with masks 0,0,1 gives 85,85,0; channel keeps masked channels and zeroes
// the others; dark subtracts the smallest channel from each, so 90,200,30 gives 60,170,0 and any
// gray gives black.
const ColorCase ColorCases[] = {
    { "OwnColorUnchanged", PaintModule::OwnColor, { 0, 0, 0 }, rgb(12, 34, 56), rgb(12, 34, 56) },
    { "GrayPixelStaysGrayInGray", PaintModule::GrayColor, {}, rgb(77, 77, 77), rgb(77, 77, 77) },
    { "GrayPixelStaysGrayInTint", PaintModule::TintColor, { 0, 1, 0 }, rgb(77, 77, 77),
        rgb(77, 77, 77) },
    { "GrayPixelDarkIsBlack", PaintModule::DarkColor, {}, rgb(77, 77, 77), rgb(0, 0, 0) },
    { "WhiteDarkIsBlack", PaintModule::DarkColor, {}, rgb(255, 255, 255), rgb(0, 0, 0) },
    { "WhiteGrayIsWhite", PaintModule::GrayColor, {}, rgb(255, 255, 255), rgb(255, 255, 255) },
    { "RedGrayLevel85", PaintModule::GrayColor, {}, rgb(255, 0, 0), rgb(85, 85, 85) },
    { "RedTintBlueOnly", PaintModule::TintColor, { 0, 0, 1 }, rgb(255, 0, 0), rgb(85, 85, 0) },
    { "RedTintGreenBlue", PaintModule::TintColor, { 0, 1, 1 }, rgb(255, 0, 0), rgb(85, 0, 0) },
    { "RedTintAll", PaintModule::TintColor, { 1, 1, 1 }, rgb(255, 0, 0), rgb(255, 0, 0) },
    { "RedDarkStaysRed", PaintModule::DarkColor, {}, rgb(255, 0, 0), rgb(255, 0, 0) },
    // Gray levels of the sums 1, 2 and 764.
    { "Sum1GrayIs0", PaintModule::GrayColor, {}, rgb(1, 0, 0), rgb(0, 0, 0) },
    { "Sum2GrayIs1", PaintModule::GrayColor, {}, rgb(1, 1, 0), rgb(1, 1, 1) },
    { "Sum764GrayIs255", PaintModule::GrayColor, {}, rgb(255, 255, 254), rgb(255, 255, 255) },
    { "ChannelRedOnly", PaintModule::ChannelColor, { 1, 0, 0 }, rgb(200, 150, 100),
        rgb(200, 0, 0) },
    { "ChannelRedGreen", PaintModule::ChannelColor, { 1, 1, 0 }, rgb(200, 150, 100),
        rgb(200, 150, 0) },
    { "ChannelAll", PaintModule::ChannelColor, { 1, 1, 1 }, rgb(200, 150, 100),
        rgb(200, 150, 100) },
    { "DarkRemovesTheSmallestChannel", PaintModule::DarkColor, {}, rgb(90, 200, 30),
        rgb(60, 170, 0) },
};

class ColorRuleTable : public ::testing::TestWithParam<ColorCase> { };

TEST_P(ColorRuleTable, DrawsTheExpectedColour)
{
    const ColorCase& c = GetParam();
    const Color drawn = colorFor(c.module, c.pixel, c.masks);
    // A failure prints the three channels of the drawn colour rather than the packed value.
    EXPECT_EQ(drawn, c.drawn) << "drawn " << redOf(drawn) << "," << greenOf(drawn) << ","
                              << blueOf(drawn);
}

INSTANTIATE_TEST_SUITE_P(Examples, ColorRuleTable, ::testing::ValuesIn(ColorCases),
    [](const ::testing::TestParamInfo<ColorCase>& info) { return info.param.name; });

} // namespace
} // namespace canvasfall
