#pragma once

#include "screensaver/PictureDecoder.h"
#include "screensaver/RunPicture.h"

#include <memory>
#include <optional>
#include <string>

namespace canvasfall {

// Reads a run's pictures, in the form its canvas shows them, for a screen of one size; made for
// one job on the window's thread and then used on the picture worker's thread alone.
class RunDecoder : public PictureDecoder {
public:
    // Reads the picture built into the program, which shows when nothing else could be read; or
    // the reason it cannot be shown.
    virtual std::optional<std::string> decodeBuiltIn() = 0;
    // The picture decoded last; null when there is none.
    virtual std::shared_ptr<const RunPicture> takePicture() = 0;
    // How problem lines and the paint driver name the picture read from path (the list's
    // bytes); an empty path names the built-in picture.
    virtual std::string nameOf(const std::string& path) const = 0;
    // A line for the error output about the picture decoded last (that it was shown smaller
    // than the person chose, say); empty when there is nothing to say.
    virtual std::string note() const { return {}; }
};

} // namespace canvasfall
