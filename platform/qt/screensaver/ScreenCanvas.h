#pragma once

#include "screensaver/RunCanvas.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <vector>

namespace canvasfall {

// The canvas `picMain` draws from: an RGB32 image at the picture's size in device pixels. The
// painters write single pixels straight into its memory; the window presents what changed.
//
// Changes are kept per tile of TileSize x TileSize pixels: the seeds of a painting are scattered
// over the whole picture, so one rectangle around a frame's pixels would be most of the picture,
// and copying that to the screen sixty times a second would cost more than the painting itself.
class ScreenCanvas final : public RunCanvas {
public:
    // A canvas that clear() fills with background, drawn unscaled on a screen with the given
    // device pixel ratio.
    explicit ScreenCanvas(QColor background = Qt::black, qreal devicePixelRatio = 1.0);
    ScreenCanvas(const ScreenCanvas&) = delete;
    ScreenCanvas& operator=(const ScreenCanvas&) = delete;
    ~ScreenCanvas() override = default;

    // Allocates the image at size in device pixels, every pixel in background, as when a painting
    // starts on an empty canvas. The image is drawn unscaled on a screen with the given device
    // pixel ratio.
    void reset(QSize size, QColor background, qreal devicePixelRatio);
    // The whole picture at once, its outer ring included. A picture of the canvas's size, format
    // and pixel ratio is shared, not copied; drawing on the canvas afterwards copies it first.
    void show(const QImage& picture);

    const QImage& image() const { return m_image; }
    QSize size() const { return m_image.size(); }

    PixelSize pixelSize() const override { return { m_image.width(), m_image.height() }; }
    void clear(PixelSize size) override;
    // picture is an ImagePicture, as the run's decoder reads them.
    void show(const RunPicture& picture) override;
    void forgetChanges() override { takeChangedRegion(); }

    // The tiles drawn since the last call, in canvas pixels; empty when nothing changed.
    QRegion takeChangedRegion();

protected:
    // Only a shown picture, which is shared, draws here: it is copied first.
    void pixelDrawnElsewhere(int x, int y, Color color) override;

private:
    void markAllChanged();
    void drawIntoImage();

    QColor m_background;
    qreal m_ratio;
    QImage m_image;
    int m_tileColumns = 0;
    int m_tileRows = 0;
    std::vector<unsigned char> m_changedTiles;
    bool m_anyChanged = false;
};

} // namespace canvasfall
