#pragma once

#include "painting/Canvas.h"

#include <QColor>
#include <QImage>
#include <QRect>

namespace canvasfall {

// The canvas `picMain` draws from: an RGB32 image at the picture's size in device pixels. The
// painters write single pixels into it; the window presents the changed rectangle once a frame.
class ScreenCanvas final : public Canvas {
public:
    // Allocates the image at size in device pixels, every pixel in background. The image is drawn
    // unscaled on a screen with the given device pixel ratio.
    void reset(QSize size, QColor background, qreal devicePixelRatio);
    // Every pixel in background again, as when a painting starts on an empty canvas.
    void clear(QColor background);
    // The whole picture at once, its outer ring included.
    void show(const QImage& picture);

    void drawPixel(int x, int y, Color color) override;

    const QImage& image() const { return m_image; }
    QSize size() const { return m_image.size(); }

    // The rectangle drawn since the last call, empty when nothing changed.
    QRect takeChangedRect();

private:
    QImage m_image;
    int m_left = 0;
    int m_top = 0;
    int m_right = -1;
    int m_bottom = -1;
};

} // namespace canvasfall
