#pragma once

#include "screensaver/RunPicture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace canvasfall {

// A picture of noisy colours held in memory, as a shell's decoder would leave it. A broken one
// has no pixels for its size, which the paint driver refuses.
class FakeRunPicture final : public RunPicture {
public:
    explicit FakeRunPicture(PixelSize size, std::uint32_t seed = 1, bool broken = false)
        : m_size(size)
        , m_broken(broken)
    {
        m_pixels.resize(static_cast<std::size_t>(size.pixels()));
        std::uint32_t state = seed * 2654435761u + 1;
        for (std::uint32_t& pixel : m_pixels) {
            state = state * 1664525u + 1013904223u;
            pixel = 0xFF000000u | (state >> 8);
        }
    }

    PixelSize size() const override { return m_size; }
    PictureView view() const override
    {
        return { m_size.width, m_size.height, m_broken ? nullptr : m_pixels.data(), m_size.width,
            PixelOrder::Screen };
    }
    std::shared_ptr<const RunPicture> scaled(PixelSize size) const override
    {
        return std::make_shared<FakeRunPicture>(size, 99, m_broken);
    }

    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

private:
    PixelSize m_size;
    bool m_broken;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace canvasfall
