#pragma once

#include "screensaver/RunPicture.h"

#include <QImage>

namespace canvasfall {

// A picture of the run as the canvas shows it: an opaque RGB32 image on the canvas's own
// background, at the screen's pixel ratio, so the canvas can show it without a copy.
class ImagePicture final : public RunPicture {
public:
    explicit ImagePicture(QImage image);

    const QImage& image() const { return m_image; }

    PixelSize size() const override;
    PictureView view() const override;
    std::shared_ptr<const RunPicture> scaled(PixelSize size) const override;

private:
    QImage m_image;
};

} // namespace canvasfall
