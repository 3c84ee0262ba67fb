/*
 * Splits the run's memory ceiling, less what the run needs besides pictures, evenly among the
 * painting windows, and caps each window's picture size by that share.
 */
#include "RunMemoryBudget.h"

#include "screensaver/PictureFit.h"

#include <algorithm>

namespace canvasfall {

RunMemoryBudget::RunMemoryBudget(int paintingWindows)
    : m_windows(std::max(paintingWindows, 1))
{
}

std::int64_t RunMemoryBudget::windowBytes() const
{
    return (PictureFit::RunMemoryCeiling - PictureFit::RunMemoryBesidesPictures) / m_windows;
}

std::int64_t RunMemoryBudget::maxPixels() const
{
    return std::min(PictureFit::MaxPixels, windowBytes() / PictureFit::RunBytesPerPixel);
}

PictureBudget RunMemoryBudget::forNextPicture(std::int64_t pixelsOnScreen) const
{
    // A window holding 1,000,000 pixels keeps 22,000,000 bytes back from its share; the clamp
    // keeps negative or oversized counts within 0 to maxPixels().
    const std::int64_t held
        = HeldBytesPerPixel * std::clamp<std::int64_t>(pixelsOnScreen, 0, maxPixels());
    return { maxPixels(), std::max<std::int64_t>(windowBytes() - held, 0) };
}

} // namespace canvasfall
