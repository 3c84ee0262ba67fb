#include "PictureFit.h"

#include "store/Translation.h"

#include <cmath>

namespace canvasfall {

namespace {

// a / b rounded to the nearest whole number, halves up; a >= 0, b > 0.
std::int64_t roundedQuotient(std::int64_t a, std::int64_t b)
{
    return (a + b / 2) / b;
}

// Half of value rounded down, so the canvas is placed as the window has always placed it: the
// odd pixel of a margin goes to the right or the bottom, the odd pixel cut off to the left or
// the top.
int floorHalf(int value)
{
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

bool fitsInside(PixelSize picture, PixelSize screen)
{
    return picture.width <= screen.width && picture.height <= screen.height;
}

// The largest size of picture's shape inside screen; the side that binds takes the screen's
// length, the other is rounded. Both products fit in 62 bits.
PixelSize shrunkInside(PixelSize picture, PixelSize screen)
{
    const std::int64_t width = picture.width;
    const std::int64_t height = picture.height;
    PixelSize size = screen;
    if (width * screen.height >= height * screen.width)
        size.height = static_cast<int>(roundedQuotient(height * screen.width, width));
    else
        size.width = static_cast<int>(roundedQuotient(width * screen.height, height));
    // A picture of many thousand pixels to one keeps at least one row or column.
    size.width = std::max(size.width, 1);
    size.height = std::max(size.height, 1);
    return size;
}

bool paintable(std::int64_t width, std::int64_t height, std::int64_t maxPixels)
{
    return width <= PictureFit::MaxSide && height <= PictureFit::MaxSide
        && width * height <= maxPixels;
}

// The bound a caller gives, never above what any run paints nor below one pixel.
std::int64_t boundedPixels(std::int64_t maxPixels)
{
    return std::clamp<std::int64_t>(maxPixels, 1, PictureFit::MaxPixels);
}

} // namespace

PicturePlacement PictureFit::place(
    PixelSize picture, PixelSize screen, FitMode fit, std::int64_t maxPixels)
{
    PicturePlacement placement;
    placement.natural = picture;
    if (picture.isEmpty())
        return placement;
    screen.width = std::max(screen.width, 0);
    screen.height = std::max(screen.height, 0);

    PixelSize size = picture;
    if (fit == FitMode::ShrinkLargerThanScreen && !screen.isEmpty()
        && !fitsInside(picture, screen)) {
        size = shrunkInside(picture, screen);
        placement.shrink = PicturePlacement::Shrink::ToScreen;
    }
    if (const PixelSize limited = largestPaintable(size, maxPixels); limited != size) {
        size = limited;
        placement.shrink = PicturePlacement::Shrink::ToPaintingLimit;
    }
    placement.scaled = size;

    placement.origin
        = { floorHalf(screen.width - size.width), floorHalf(screen.height - size.height) };
    const int left = std::max(0, -placement.origin.x);
    const int top = std::max(0, -placement.origin.y);
    const int right = std::min(size.width, screen.width - placement.origin.x);
    const int bottom = std::min(size.height, screen.height - placement.origin.y);
    placement.source = { left, top, std::max(0, right - left), std::max(0, bottom - top) };
    placement.target = { placement.origin.x + left, placement.origin.y + top };
    return placement;
}

PixelSize PictureFit::screenInDevicePixels(PixelSize logical, double devicePixelRatio)
{
    // Rounded half away from zero, as Qt's qRound does for the window's canvas.
    const auto rounded
        = [](double value) { return static_cast<int>(value >= 0.0 ? value + 0.5 : value - 0.5); };
    return { rounded(logical.width * devicePixelRatio),
        rounded(logical.height * devicePixelRatio) };
}

PixelSize PictureFit::largestPaintable(PixelSize size, std::int64_t maxPixels)
{
    maxPixels = boundedPixels(maxPixels);
    if (size.isEmpty() || paintable(size.width, size.height, maxPixels))
        return size;
    // Work on the longer side and derive the shorter from it, so the shape is kept to the
    // rounding of the shorter side alone.
    const bool wide = size.width >= size.height;
    const std::int64_t longer = wide ? size.width : size.height;
    const std::int64_t shorter = wide ? size.height : size.width;
    const auto shorterFor = [&](std::int64_t length) {
        return std::max<std::int64_t>(roundedQuotient(shorter * length, longer), 1);
    };
    const auto fits = [&](std::int64_t length) {
        return length <= MaxSide && paintable(length, shorterFor(length), maxPixels);
    };
    // The estimate in floating point can be a pixel off either way; the longest side that fits
    // is found from it in a step or two.
    const double areaScale = std::sqrt(double(maxPixels) / (double(longer) * double(shorter)));
    std::int64_t newLonger = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(double(longer) * areaScale), 1, MaxSide);
    while (newLonger > 1 && !fits(newLonger))
        --newLonger;
    while (newLonger < longer && fits(newLonger + 1))
        ++newLonger;
    const auto newShorter = static_cast<int>(shorterFor(newLonger));
    return wide ? PixelSize { static_cast<int>(newLonger), newShorter }
                : PixelSize { newShorter, static_cast<int>(newLonger) };
}

bool PictureFit::belowMinimumSize(PixelSize natural, int minimumSide)
{
    return minimumSide > 0 && (natural.width < minimumSide || natural.height < minimumSide);
}

std::string PictureFit::belowMinimumReason(PixelSize natural, int minimumSide)
{
    const std::string side = std::to_string(minimumSide);
    return "smaller than " + side + " x " + side + " pixels (" + std::to_string(natural.width)
        + " x " + std::to_string(natural.height) + ")";
}

std::string PictureFit::shrinkNote(const PicturePlacement& placement, std::int64_t maxPixels)
{
    if (placement.shrink != PicturePlacement::Shrink::ToPaintingLimit)
        return {};
    const auto sizeText = [](PixelSize size) {
        return std::to_string(size.width) + " x " + std::to_string(size.height);
    };
    return withValues(translate("PictureFit",
                          "too large to paint at %1 pixels, shown at %2 (a run paints at most %3 "
                          "pixels on a side and %4 in all)"),
        { sizeText(placement.natural), sizeText(placement.scaled), std::to_string(MaxSide),
            std::to_string(boundedPixels(maxPixels)) });
}

} // namespace canvasfall
