#pragma once

#include "WicPictureDecoder.h"
#include "screensaver/RunDecoder.h"

#include <memory>

namespace canvasfall::win32 {

// The run's decoder over the Windows Imaging Component. Made on the window's thread, it opens
// the imaging component only when the job first reads, on the worker's thread with that thread's
// COM.
class WicRunDecoder final : public RunDecoder {
public:
    // background is 0x00RRGGBB.
    WicRunDecoder(PixelSize screen, FitMode fit, std::uint32_t background);

    std::optional<std::string> decode(const std::string& path) override;
    std::optional<std::string> decodeBuiltIn() override;
    std::shared_ptr<const RunPicture> takePicture() override;
    std::string nameOf(const std::string& path) const override;

private:
    WicPictureDecoder& decoder();

    PixelSize m_screen;
    FitMode m_fit;
    std::uint32_t m_background;
    std::unique_ptr<WicPictureDecoder> m_decoder;
    bool m_read = false;
};

} // namespace canvasfall::win32
