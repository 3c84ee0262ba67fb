#pragma once

#include <string>
#include <vector>

namespace canvasfall::win32 {

// The picture formats the Windows Imaging Component of this system reads, as its decoders name
// their files: BMP, GIF, JPEG, PNG, TIFF and the others Windows brings, and HEIC, HEIF or AVIF
// where the system has those codecs (Windows' HEIF and AV1 extensions). For the dialog's file
// filter and the folder walk alike, so that both offer what a run can show.
class WicPictureFormats {
public:
    // Lower-case file name extensions without the dot ("bmp", "jpeg", "jpg", ...), sorted; the
    // formats every WIC reads when its decoders cannot be listed.
    static std::vector<std::string> extensions();
    // The same as the two choices of a file dialog: pairs of caption and patterns, each ended by
    // a NUL, and a last NUL ("Pictures (*.bmp;*.gif;...)", "*.bmp;*.gif;...", "All (*.*)",
    // "*.*").
    static std::wstring dialogFilter(const std::vector<std::string>& extensions);
};

} // namespace canvasfall::win32
