#include "platform/win32/screensaver/WicPictureDecoder.h"

#include "BmpFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <objbase.h>
#include <vector>
#include <windows.h>

using namespace canvasfall;
using canvasfall::testing::writeBmp;
using canvasfall::win32::WicPictureDecoder;

namespace {

class WicPictureDecoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        folder = std::filesystem::temp_directory_path()
            / ("canvasfall-pictures-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        CoUninitialize();
    }
    std::string pathOf(const char* name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

} // namespace

TEST_F(WicPictureDecoderTest, PlacesThePictureAsTheFitRuleSays)
{
    writeBmp(folder / "small.bmp", 9, 5);
    writeBmp(folder / "wide.bmp", 80, 20);
    struct Case {
        const char* name;
        FitMode fit;
        PixelSize scaled;
        Point origin;
    };
    // On a screen of 40 x 30 pixels.
    const Case cases[] = {
        // The odd pixel of the margins goes right and down.
        { "small.bmp", FitMode::ShrinkLargerThanScreen, { 9, 5 }, { 15, 12 } },
        { "small.bmp", FitMode::NaturalSize, { 9, 5 }, { 15, 12 } },
        { "wide.bmp", FitMode::ShrinkLargerThanScreen, { 40, 10 }, { 0, 10 } },
        { "wide.bmp", FitMode::NaturalSize, { 80, 20 }, { -20, 5 } },
    };
    for (const Case& c : cases) {
        WicPictureDecoder decoder({ 40, 30 }, c.fit, 0x000000);
        ASSERT_EQ(decoder.decode(pathOf(c.name)), std::nullopt) << c.name;
        EXPECT_EQ(decoder.placement().scaled, c.scaled) << c.name;
        EXPECT_EQ(decoder.placement().origin, c.origin) << c.name;
        EXPECT_EQ(decoder.pixels().size(), static_cast<std::size_t>(c.scaled.pixels())) << c.name;
    }
}

TEST_F(WicPictureDecoderTest, KeepsEveryPixelOfAPictureShownAtItsSize)
{
    writeBmp(folder / "small.bmp", 9, 5);
    WicPictureDecoder decoder({ 40, 30 }, FitMode::ShrinkLargerThanScreen, 0x000000);
    ASSERT_EQ(decoder.decode(pathOf("small.bmp")), std::nullopt);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 9; ++x) {
            const std::uint32_t expected = 0xFF000000u | 200u << 16
                | static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y);
            EXPECT_EQ(decoder.pixels()[static_cast<std::size_t>(y) * 9 + x], expected)
                << x << "," << y;
        }
    }
}

TEST_F(WicPictureDecoderTest, SaysWhyAFileIsNoPicture)
{
    std::ofstream(folder / "text.jpg", std::ios::binary) << "this is text";
    std::ofstream(folder / "empty.png", std::ios::binary);
    WicPictureDecoder decoder({ 40, 30 }, FitMode::ShrinkLargerThanScreen, 0x000000);
    for (const char* name : { "missing.jpg", "text.jpg", "empty.png" }) {
        const std::optional<std::string> reason = decoder.decode(pathOf(name));
        ASSERT_TRUE(reason.has_value()) << name;
        EXPECT_FALSE(reason->empty()) << name;
    }
}

TEST_F(WicPictureDecoderTest, PlacesAPictureInMemoryAsAFile)
{
    // Every pixel different, as the built-in picture's nearly are.
    const auto pattern = [](PixelSize size) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(x) << 8
                    | static_cast<std::uint32_t>(y));
        return pixels;
    };
    WicPictureDecoder decoder({ 40, 30 }, FitMode::ShrinkLargerThanScreen, 0x000000);
    const std::vector<std::uint32_t> small = pattern({ 9, 5 });
    ASSERT_EQ(decoder.readPixels({ 9, 5 }, small), std::nullopt);
    EXPECT_EQ(decoder.placement().origin, (Point { 15, 12 }));
    EXPECT_EQ(decoder.pixels(), small);

    // Larger than the screen: shrunk to fit, as a file would be.
    ASSERT_EQ(decoder.readPixels({ 80, 20 }, pattern({ 80, 20 })), std::nullopt);
    EXPECT_EQ(decoder.placement().scaled, (PixelSize { 40, 10 }));
    EXPECT_EQ(decoder.pixels().size(), 400u);

    EXPECT_TRUE(decoder.readPixels({ 9, 5 }, pattern({ 4, 4 })).has_value());
}
