/*
 * Writes each painting event as one text line on the stream given at construction. Drawn pixels
 * are also passed on to the wrapped canvas when there is one, so a trace can be taken with or
 * without real drawing. finish writes the closing record.
 */
#include "painting/TraceWriter.h"

#include "painting/PaintingData.h"

#include <array>
#include <cstdio>

namespace canvasfall {

TraceWriter::TraceWriter(std::ostream& out, Canvas* canvas)
    : m_out(out)
    , m_canvas(canvas)
{
}

void TraceWriter::pictureCaptured(const PaintingData& data)
{
    m_out << "size " << data.width() << ' ' << data.height() << '\n';
    // PaintOrder is indexed from 1, so k runs 1..pixelCount and gives one order line per pixel.
    for (std::int32_t k = 1; k <= data.pixelCount(); ++k) {
        const PixelPosition position = data.paintOrder(k);
        m_out << "order " << k << ' ' << position.x << ' ' << position.y << '\n';
    }
}

void TraceWriter::passStarted(int pass, PaintModule module, ChannelMasks masks)
{
    // The module is written as the integer value of its enum.
    m_out << "pass " << pass << " module " << static_cast<int>(module) << " masks " << masks.red
          << ' ' << masks.green << ' ' << masks.blue << '\n';
}

void TraceWriter::seedTaken(std::int32_t index, int x, int y)
{
    m_out << "seed " << index << ' ' << x << ' ' << y << '\n';
}

void TraceWriter::waveEnded()
{
    m_out << "wave\n";
}

void TraceWriter::pixelDrawnElsewhere(int x, int y, Color color)
{
    // Six hex digits plus the terminating zero fit in the eight zero-initialised characters.
    std::array<char, 8> hex {};
    std::snprintf(
        hex.data(), hex.size(), "%02X%02X%02X", redOf(color), greenOf(color), blueOf(color));
    m_out << "draw " << x << ' ' << y << ' ' << hex.data() << '\n';
    // The record is written before the pixel is forwarded, so the trace keeps drawing order.
    if (m_canvas != nullptr)
        m_canvas->drawPixel(x, y, color);
}

void TraceWriter::finish()
{
    m_out << "end\n";
}

} // namespace canvasfall
