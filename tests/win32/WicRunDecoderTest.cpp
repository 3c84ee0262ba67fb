#include "platform/win32/screensaver/WicRunDecoder.h"

#include "BmpFile.h"
#include "painting/PaintDriver.h"
#include "painting/SeededRandomSource.h"
#include "platform/win32/screensaver/DibCanvas.h"
#include "platform/win32/screensaver/PictureWorker.h"
#include "platform/win32/screensaver/PixelsPicture.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <objbase.h>
#include <string>
#include <vector>
#include <windows.h>

using namespace canvasfall;
using canvasfall::testing::writeBmp;
using canvasfall::win32::DibCanvas;
using canvasfall::win32::PictureWorker;
using canvasfall::win32::PixelsPicture;
using canvasfall::win32::WicRunDecoder;

namespace {

constexpr UINT JobFinished = WM_APP + 7;
// 0x00RRGGBB, every channel different, so that a fill in another order shows.
constexpr std::uint32_t Background = 0x123456;

// Runs job on the picture worker's thread, as the run's window does, and waits for it.
template <typename Job> void onWorker(Job job)
{
    PictureWorker worker(JobFinished);
    // No window: the job is waited for here instead of through the message.
    worker.start(nullptr, job);
    worker.jobFinished();
}

} // namespace

// The decoder is made on the window's thread and reads on the worker's, where the capture and
// the filling of the canvas happen too; the window then shows the canvas through its device
// context.
TEST(WicRunDecoder, AJobReadsThePictureWithTheDecodedColoursOntoACanvasTheWindowCanShow)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("canvasfall-capture-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    constexpr int Width = 9;
    constexpr int Height = 5;
    writeBmp(folder / "picture.bmp", Width, Height);

    SeededRandomSource random(7);
    PaintDriver driver(random);
    WicRunDecoder decoder({ 40, 30 }, FitMode::ShrinkLargerThanScreen, Background);
    DibCanvas canvas(Background);
    std::optional<std::string> decodeProblem;
    std::optional<std::string> captureProblem;
    std::shared_ptr<const RunPicture> picture;
    onWorker([&] {
        decodeProblem = decoder.decode((folder / "picture.bmp").string());
        picture = decoder.takePicture();
        if (!picture)
            return;
        canvas.clear(picture->size());
        captureProblem = driver.begin(
            picture->view(), "picture.bmp", PaintSettings {}, std::chrono::nanoseconds(0));
    });
    std::filesystem::remove_all(folder);
    ASSERT_EQ(decodeProblem, std::nullopt);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(captureProblem, std::nullopt);
    EXPECT_TRUE(driver.isPainting());
    EXPECT_EQ(decoder.nameOf("picture.bmp"), "picture.bmp");
    EXPECT_NE(decoder.nameOf(""), "");

    // The painters never take the outer ring, so only the inner pixels are compared.
    const PaintingData& data = driver.paintingData();
    for (int y = 1; y < Height - 1; ++y) {
        for (int x = 1; x < Width - 1; ++x)
            EXPECT_EQ(data.pixelSaved(x, y), composeColor(200, x, y)) << x << "," << y;
    }

    ASSERT_EQ(canvas.pixelSize(), (PixelSize { Width, Height }));
    ASSERT_NE(canvas.deviceContext(), nullptr);
    for (const POINT at : { POINT { 0, 0 }, POINT { Width - 1, Height - 1 }, POINT { 4, 2 } }) {
        EXPECT_EQ(GetPixel(canvas.deviceContext(), at.x, at.y), RGB(0x12, 0x34, 0x56))
            << at.x << "," << at.y;
    }
}

TEST(WicRunDecoder, TheBuiltInPictureIsReadWhenAsked)
{
    std::shared_ptr<const RunPicture> picture;
    std::optional<std::string> problem;
    onWorker([&] {
        WicRunDecoder decoder({ 240, 160 }, FitMode::ShrinkLargerThanScreen, Background);
        problem = decoder.decodeBuiltIn();
        picture = decoder.takePicture();
    });
    ASSERT_EQ(problem, std::nullopt);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), (PixelSize { 240, 160 }));
}

TEST(PixelsPicture, PixelsThatDoNotMatchTheSizeAreRefusedByThePainter)
{
    // Read as they were, they would be read past their end.
    SeededRandomSource random(7);
    PaintDriver driver(random);
    const PixelsPicture tooFew({ 3, 2 }, std::vector<std::uint32_t>(5, 0xFF000000u));
    EXPECT_EQ(tooFew.view().pixels, nullptr);
    EXPECT_NE(driver.begin(tooFew.view(), "short", PaintSettings {}, std::chrono::nanoseconds(0)),
        std::nullopt);
    EXPECT_FALSE(driver.isPainting());
}

// A picture read for a screen that has since become smaller is scaled on the window's thread.
TEST(PixelsPicture, IsScaledToAnotherSize)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const PixelsPicture picture({ 8, 6 }, std::vector<std::uint32_t>(48, 0xFF336699u));
    const auto scaled = picture.scaled({ 4, 3 });
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->size(), (PixelSize { 4, 3 }));
    const auto& pixels = static_cast<const PixelsPicture&>(*scaled).pixels();
    ASSERT_EQ(pixels.size(), 12u);
    for (const std::uint32_t pixel : pixels)
        EXPECT_EQ(pixel, 0xFF336699u);
    CoUninitialize();
}
