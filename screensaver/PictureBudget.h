#pragma once

#include <cstdint>

namespace canvasfall {

// What reading one picture may spend: the largest size it may be shown at, and the memory for
// its decoding and the picture at the size it is shown at. The default is a run of one window
// with nothing on its screen yet.
struct PictureBudget {
    // What the picture read is kept in for each pixel of its shown size until it is painted: the
    // picture itself (4 bytes) and the opaque copy the window paints from (4).
    static constexpr std::int64_t ShownBytesPerPixel = 8;

    std::int64_t maxPixels = 0; // 0: PictureFit::MaxPixels
    std::int64_t bytes = -1; // below 0: the whole share of a run of one window
    // A picture narrower or lower than this, turned as the camera held it, is not read at all
    // (PictureFit::belowMinimumSize); 0 reads every size.
    int minimumSide = 0;

    // Whether a decoding that takes decodeBytes at its worst moment, besides the picture at the
    // size it is shown at (shownPixels), stays within the budget.
    bool allows(std::int64_t decodeBytes, std::int64_t shownPixels) const;
    // The budget with its defaults made explicit.
    PictureBudget resolved() const;
};

} // namespace canvasfall
