#pragma once

#include "screensaver/RunPicture.h"

#include <cstdint>
#include <vector>

namespace canvasfall::win32 {

// A picture of the run as the picture decoder leaves it and the canvas shows it: 0xFFRRGGBB
// pixels, rows from the top, at the size it is shown at.
class PixelsPicture final : public RunPicture {
public:
    PixelsPicture(PixelSize size, std::vector<std::uint32_t> pixels);

    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

    PixelSize size() const override { return m_size; }
    // No pixels when they do not match the size, which the paint driver refuses.
    PictureView view() const override;
    // Scaled with the Windows Imaging Component, on a thread with COM initialised.
    std::shared_ptr<const RunPicture> scaled(PixelSize size) const override;

private:
    PixelSize m_size;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace canvasfall::win32
