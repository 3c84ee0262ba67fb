#pragma once

#include "PictureLoader.h"
#include "screensaver/PictureDecoder.h"

#include <QImage>
#include <functional>

namespace canvasfall {

// The picture cycle's decoder over Qt's images: an entry's bytes become the path Qt knows (see
// PathBytes), a loader reads it, and the picture read last waits here for the window.
class ImageDecoder final : public PictureDecoder {
public:
    // What reads a picture file, leaving out one narrower or lower than minimumSide (0: none);
    // PictureLoader::load in a run.
    using Loader = std::function<PictureLoadResult(const QString& path, int minimumSide)>;

    explicit ImageDecoder(Loader load);

    std::optional<std::string> decode(const std::string& path) override;
    void setMinimumSide(int minimumSide) override { m_minimumSide = minimumSide; }
    bool refusedQuietly() const override { return m_refusedQuietly; }

    QImage takeImage() { return std::move(m_image); }
    // Where the picture read last goes on the screen it was read for.
    const PicturePlacement& placement() const { return m_placement; }

private:
    Loader m_load;
    QImage m_image;
    PicturePlacement m_placement;
    int m_minimumSide = 0;
    bool m_refusedQuietly = false;
};

} // namespace canvasfall
