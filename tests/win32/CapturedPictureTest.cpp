#include "platform/win32/screensaver/CapturedPicture.h"

#include "BmpFile.h"
#include "painting/SeededRandomSource.h"
#include "platform/win32/screensaver/PictureWorker.h"
#include "platform/win32/screensaver/WicPictureDecoder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

using namespace canvasfall;
using canvasfall::testing::writeBmp;
using canvasfall::win32::CapturedPicture;
using canvasfall::win32::PictureWorker;
using canvasfall::win32::WicPictureDecoder;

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

TEST(CapturedPicture, TheWorkersCaptureHasTheDecodedColoursAndACanvasTheWindowCanShow)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("canvasfall-capture-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    constexpr int Width = 9;
    constexpr int Height = 5;
    writeBmp(folder / "picture.bmp", Width, Height);

    SeededRandomSource random(7);
    PaintDriver driver(random);
    CapturedPicture captured;
    std::optional<std::string> decodeProblem;
    onWorker([&] {
        WicPictureDecoder decoder({ 40, 30 }, FitMode::ShrinkLargerThanScreen, Background);
        decodeProblem = decoder.decode((folder / "picture.bmp").string());
        captured = CapturedPicture::capture(driver, decoder.pixels(), decoder.placement().scaled,
            "picture.bmp", PaintSettings {}, std::chrono::nanoseconds(0), Background);
    });
    std::filesystem::remove_all(folder);
    ASSERT_EQ(decodeProblem, std::nullopt);
    ASSERT_EQ(captured.problem, std::nullopt);
    EXPECT_TRUE(driver.isPainting());

    // The painters never take the outer ring, so only the inner pixels are compared.
    const PaintingData& data = driver.paintingData();
    for (int y = 1; y < Height - 1; ++y) {
        for (int x = 1; x < Width - 1; ++x)
            EXPECT_EQ(data.pixelSaved(x, y), composeColor(200, x, y)) << x << "," << y;
    }

    // The canvas filled on the worker's thread is read through its device context on this one,
    // as the window copies it to the screen.
    ASSERT_NE(captured.canvas, nullptr);
    ASSERT_EQ(captured.canvas->size(), (PixelSize { Width, Height }));
    ASSERT_NE(captured.canvas->deviceContext(), nullptr);
    for (const POINT at : { POINT { 0, 0 }, POINT { Width - 1, Height - 1 }, POINT { 4, 2 } }) {
        EXPECT_EQ(GetPixel(captured.canvas->deviceContext(), at.x, at.y), RGB(0x12, 0x34, 0x56))
            << at.x << "," << at.y;
    }
}

TEST(CapturedPicture, APictureThatCannotBeCapturedStillGetsACanvasToBeShownWhole)
{
    // Pixels that do not match the size: read as they were, they would be read past their end.
    SeededRandomSource random(7);
    PaintDriver driver(random);
    const std::vector<std::uint32_t> tooFew(5, 0xFF000000u);
    CapturedPicture captured;
    onWorker([&] {
        captured = CapturedPicture::capture(driver, tooFew, { 3, 2 }, "short", PaintSettings {},
            std::chrono::nanoseconds(0), Background);
    });
    EXPECT_NE(captured.problem, std::nullopt);
    EXPECT_FALSE(driver.isPainting());
    ASSERT_NE(captured.canvas, nullptr);
    EXPECT_EQ(captured.canvas->size(), (PixelSize { 3, 2 }));
}
