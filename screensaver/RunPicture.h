#pragma once

#include "painting/PictureView.h"
#include "screensaver/PixelSize.h"

#include <memory>

namespace canvasfall {

// A picture read for a run, in whatever form its platform shows it: the run captures it for
// painting through its pixels, and its canvas shows it whole once the painting has ended.
class RunPicture {
public:
    virtual ~RunPicture() = default;

    virtual PixelSize size() const = 0;
    // Its pixels where they lie, valid as long as the picture is.
    virtual PictureView view() const = 0;
    // The picture at another size, for a window whose size changed after it was read.
    virtual std::shared_ptr<const RunPicture> scaled(PixelSize size) const = 0;
};

} // namespace canvasfall
