#pragma once

#include "painting/Canvas.h"
#include "painting/PaintObserver.h"

#include <ostream>

namespace canvasfall {

// Writes what a painting does as text, one record a line:
//
//   size W H
//   order k x y                  k = 1..W*H, the shuffled `PaintOrder`
//   pass p module m masks r g b  p from 1; m the painting module 1..5; the masks in force
//   seed i x y                   `PaintOrder` entry i, whose pixel was still unpainted
//   draw x y RRGGBB              every drawn pixel in drawing order, colour as upper-case hex
//   wave                         after every wave, where the painter yields
//   end
//
// It is both the driver's observer and its canvas: every pixel drawn is recorded and then
// passed on to the real canvas, if there is one.
class TraceWriter : public PaintObserver, public Canvas {
public:
    explicit TraceWriter(std::ostream& out, Canvas* canvas = nullptr);

    void pictureCaptured(const PaintingData& data) override;
    void passStarted(int pass, PaintModule module, ChannelMasks masks) override;
    void seedTaken(std::int32_t index, int x, int y) override;
    void waveEnded() override;
    void pixelDrawnElsewhere(int x, int y, Color color) override;

    // Writes the closing record.
    void finish();

private:
    std::ostream& m_out;
    Canvas* m_canvas;
};

} // namespace canvasfall
