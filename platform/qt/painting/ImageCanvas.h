#pragma once

#include "painting/Canvas.h"
#include "painting/Picture.h"

#include <QImage>

namespace canvasfall {

// A canvas that paints into an image of the picture's size, which a window or a file then shows.
class ImageCanvas : public Canvas {
public:
    // A canvas of width × height pixels, cleared to background (0x00BBGGRR).
    ImageCanvas(int width, int height, Color background);

    void pixelDrawnElsewhere(int x, int y, Color color) override;

    // Draws the whole picture at once, as the driver's caller does when a painting is finished.
    void showWholePicture(const Picture& picture);

    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace canvasfall
