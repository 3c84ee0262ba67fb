#pragma once

#include "screensaver/PixelSize.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace canvasfall::win32 {

// The size a picture file declares in its header, and what a decoder holds to read it, found
// without decoding anything. Wine's JPEG and PNG decoders read the whole picture as soon as the
// file is handed to them, so a file of a few bytes declaring a huge picture must be judged
// before that. JPEG, PNG, GIF and BMP are known; for any other format the decoder is asked.
struct PictureHeader {
    PixelSize size;
    // The memory a decoder holds for the whole frame at once: its pixels, and for a progressive
    // JPEG every coefficient besides.
    std::int64_t decodeBytes = 0;

    // Nothing when the file is of another format, or its header cannot be read; the decoder then
    // tells.
    static std::optional<PictureHeader> read(const std::filesystem::path& path);
};

} // namespace canvasfall::win32
