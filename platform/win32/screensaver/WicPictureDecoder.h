#pragma once

#include "screensaver/PhotoSettings.h"
#include "screensaver/PictureDecoder.h"
#include "screensaver/PictureFolders.h"
#include "screensaver/PicturePlacement.h"
#include "screensaver/PixelSize.h"

#include <cstdint>
#include <string>
#include <vector>

struct IWICBitmapSource;
struct IWICImagingFactory;

namespace canvasfall::win32 {

// Reads the pictures of the list with the Windows Imaging Component (BMP, GIF, JPEG, PNG, TIFF
// and whatever codecs the system adds), turned as the camera's orientation tag says, at the size
// and place the screensaver's fit rule gives them on the screen, over the canvas's background
// where they are transparent. The thread must have COM initialised.
class WicPictureDecoder final : public PictureDecoder {
public:
    // background is 0x00RRGGBB.
    WicPictureDecoder(PixelSize screen, FitMode fit, std::uint32_t background);
    ~WicPictureDecoder() override;
    WicPictureDecoder(const WicPictureDecoder&) = delete;
    WicPictureDecoder& operator=(const WicPictureDecoder&) = delete;

    std::optional<std::string> decode(const std::string& path) override;
    bool refusedQuietly() const override { return m_refusedQuietly; }
    // Judged on the size a file declares in its header before a decoder sees it, and again on
    // the size the decoder reports for other formats; 0, the default, refuses none.
    void setMinimumSide(int minimumSide) override { m_minimumSide = minimumSide; }
    // Places and scales a picture the program holds in memory (0xFFRRGGBB, rows from the top) as
    // it would a file's, so the built-in picture fits the screen as every other picture does.
    std::optional<std::string> readPixels(PixelSize size, const std::vector<std::uint32_t>& pixels);

    // The picture read last: its place on the screen and its pixels (0xFFRRGGBB, rows from the
    // top, placement().scaled wide and high).
    const PicturePlacement& placement() const { return m_placement; }
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }
    std::vector<std::uint32_t> takePixels() { return std::move(m_pixels); }

    // The walk of the list's folders, by name only, for the formats the component reads without
    // extra codecs.
    static PictureFolders folders();
    // pixels (0xFFRRGGBB, rows from the top, from wide and high) scaled to the size to, as a
    // file's pixels are; none when they cannot be. The thread must have COM initialised.
    static std::vector<std::uint32_t> scaledPixels(
        const std::vector<std::uint32_t>& pixels, PixelSize from, PixelSize to);

private:
    // Notes that the picture is below the minimum size, and says why.
    std::string refuseAsTooSmall(PixelSize size);
    // name is for the note that the picture was shown smaller.
    std::optional<std::string> readSource(IWICBitmapSource* source, const std::string& name);

    PixelSize m_screen;
    FitMode m_fit;
    std::uint32_t m_background;
    IWICImagingFactory* m_factory = nullptr;
    int m_minimumSide = 0;
    bool m_refusedQuietly = false;
    PicturePlacement m_placement;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace canvasfall::win32
