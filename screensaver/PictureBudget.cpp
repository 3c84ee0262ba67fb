#include "PictureBudget.h"

#include "screensaver/RunMemoryBudget.h"

namespace canvasfall {

bool PictureBudget::allows(std::int64_t decodeBytes, std::int64_t shownPixels) const
{
    const PictureBudget budget = resolved();
    if (decodeBytes < 0 || shownPixels < 0 || shownPixels > budget.maxPixels)
        return false;
    // Neither term can overflow: a picture's pixels fit in 31 bits a side, and what a decoding
    // takes is counted from them.
    return decodeBytes <= budget.bytes - ShownBytesPerPixel * shownPixels;
}

PictureBudget PictureBudget::resolved() const
{
    const RunMemoryBudget lone;
    return { maxPixels > 0 ? maxPixels : lone.maxPixels(), bytes >= 0 ? bytes : lone.windowBytes(),
        minimumSide };
}

} // namespace canvasfall
