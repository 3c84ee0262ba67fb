#pragma once

#include "painting/PaintingData.h"
#include "screensaver/PhotoSettings.h"
#include "screensaver/PicturePlacement.h"
#include "screensaver/PixelSize.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace canvasfall {

// Decides the size a picture is shown at and where it goes on the screen. A picture that fits
// the screen is shown at its natural size, centred, with the odd pixel of the margins on the
// right and at the bottom, whatever the fit; a larger one is centred and cut at its natural size
// or shrunk to fit, as chosen. Either way a picture too large for a run to paint is shrunk further,
// keeping its shape, to the largest size that can be.
class PictureFit {
public:
    // A run stays within this much memory whatever the picture.
    static constexpr std::int64_t RunMemoryCeiling = std::int64_t { 1 } << 30;
    // What the run needs besides its pictures: the program, Qt, fonts, the SoundFont.
    static constexpr std::int64_t RunMemoryBesidesPictures = std::int64_t { 128 } << 20;
    // What a run holds for each pixel of its picture at the worst moment, while the next picture
    // is captured: the decoded picture (4 bytes), the painter's copy of it (4), the painting
    // data (a little over 14) and the previous picture's canvas, still on the screen (4), with
    // room for the allocator's and the decoder's slack. canvasfall-render, which holds all of
    // these but the previous canvas, peaked at 763 MiB on a picture of MaxPixels (8192 x 4096).
    static constexpr std::int64_t RunBytesPerPixel = 28;

    // The largest picture a run paints: what the memory allows, and never more than the painting
    // engine takes (its positions hold 15 bits a side).
    static constexpr int MaxSide = PaintingData::MaxSide;
    static constexpr std::int64_t MaxPixels = std::min(
        PaintingData::MaxPixels, (RunMemoryCeiling - RunMemoryBesidesPictures) / RunBytesPerPixel);

    // Where picture (its natural size) goes on a screen of the given size, both in device pixels.
    // An empty picture gets an empty placement; on an empty screen nothing is visible and
    // nothing is fitted. maxPixels is what the window may paint (RunMemoryBudget), at most
    // MaxPixels.
    static PicturePlacement place(
        PixelSize picture, PixelSize screen, FitMode fit, std::int64_t maxPixels = MaxPixels);

    // The screen's size in device pixels, from its size in the window system's logical pixels,
    // rounded as the window rounds it to allocate its canvas.
    static PixelSize screenInDevicePixels(PixelSize logical, double devicePixelRatio);

    // size itself when a run can paint it, else the largest size of the same shape that it can.
    static PixelSize largestPaintable(PixelSize size, std::int64_t maxPixels = MaxPixels);

    // A line for the error output when the picture was shrunk to stay within what a run can paint
    // ("too large to paint at 40000 x 30000 pixels, shown at ..."); empty otherwise. maxPixels as
    // the placement was made with.
    static std::string shrinkNote(
        const PicturePlacement& placement, std::int64_t maxPixels = MaxPixels);

    // Whether a picture of this natural size is left out for being smaller than minimumSide on
    // either side: an icon or a thumbnail, not a picture to paint on a screen. A minimum of 0 or
    // less leaves nothing out.
    static bool belowMinimumSize(PixelSize natural, int minimumSide);
    // Why such a picture is left out, in words for a log ("smaller than 200 x 200 pixels").
    static std::string belowMinimumReason(PixelSize natural, int minimumSide);
};

} // namespace canvasfall
