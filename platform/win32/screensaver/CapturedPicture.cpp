#include "CapturedPicture.h"

#include "painting/Alongside.h"
#include "painting/PictureView.h"

namespace canvasfall::win32 {

CapturedPicture CapturedPicture::capture(PaintDriver& driver,
    const std::vector<std::uint32_t>& pixels, PixelSize size, const std::string& path,
    const PaintSettings& settings, std::chrono::nanoseconds now, std::uint32_t background,
    std::unique_ptr<DibCanvas> canvas)
{
    CapturedPicture captured;
    captured.canvas = canvas ? std::move(canvas) : std::make_unique<DibCanvas>();
    // Filling the canvas takes as long as the picture is large, and needs nothing from the
    // capture: the two share the wait on two cores.
    runAlongside([&] { captured.canvas->reset(size, background); },
        [&] {
            // The decoder's 0xFFRRGGBB is the screen's order; pixels that do not match the size
            // are none, and the driver says so.
            const bool whole = static_cast<std::int64_t>(pixels.size()) == size.pixels();
            const PictureView view { size.width, size.height, whole ? pixels.data() : nullptr,
                size.width, PixelOrder::Screen };
            captured.problem = driver.begin(view, path, settings, now);
        });
    // The canvas is handed on only once it is filled, which runAlongside waits for.
    return captured;
}

} // namespace canvasfall::win32
