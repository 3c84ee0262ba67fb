#pragma once

#include "PictureLoader.h"
#include "screensaver/PictureBudget.h"
#include "screensaver/RunDecoder.h"

#include <QColor>
#include <QImage>
#include <functional>

namespace canvasfall {

// The run's decoder over Qt's images: an entry's bytes become the path Qt knows (see
// PathBytes), a reader reads it for the screen within the budget, and the picture read last
// waits here, put on the canvas's background at the screen's pixel ratio.
class ImageDecoder final : public RunDecoder {
public:
    // What reads a picture file for a screen of a size in device pixels; PictureLoader::load in
    // a run.
    using Reader = std::function<PictureLoadResult(
        const QString& path, PixelSize screen, FitMode fit, PictureBudget budget)>;

    ImageDecoder(Reader read, PixelSize screen, FitMode fit, PictureBudget budget,
        QColor background, qreal devicePixelRatio);

    std::optional<std::string> decode(const std::string& path) override;
    void setMinimumSide(int minimumSide) override { m_budget.minimumSide = minimumSide; }
    bool refusedQuietly() const override { return m_refusedQuietly; }
    std::optional<std::string> decodeBuiltIn() override;
    std::shared_ptr<const RunPicture> takePicture() override;
    std::string nameOf(const std::string& path) const override;
    std::string note() const override;

private:
    Reader m_read;
    PixelSize m_screen;
    FitMode m_fit;
    PictureBudget m_budget;
    QColor m_background;
    qreal m_ratio;
    std::string m_path; // read last
    QImage m_image;
    PicturePlacement m_placement;
    int m_minimumSide = 0;
    bool m_refusedQuietly = false;
};

} // namespace canvasfall
