/*
 * Turns a picture into an imitation painting: a blurred copy of the source is laid down as
 * underpainting, then many short, round-capped, slightly translucent lines are drawn over it, each
 * coloured from the source pixel under its centre and angled by strokeAngle. All randomness comes
 * from one Random built from the seed, so the same source and seed give the same picture only
 * while the order of its draws is kept.
 */
#include "DemoPictures.h"
#include "Random.h"
#include "ValueNoise.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace demo {

namespace {

double brightness(QRgb colour)
{
    return 0.299 * qRed(colour) + 0.587 * qGreen(colour) + 0.114 * qBlue(colour);
}

// The direction in which a stroke lies at a point: along the picture's edges where it has
// some, else along a slow swirl, as a painter's hand moves.
double strokeAngle(const QImage& source, const ValueNoise& swirl, int x, int y)
{
    const int width = source.width();
    const int height = source.height();
    auto at = [&](int dx, int dy) {
        return brightness(
            source.pixel(std::clamp(x + dx, 0, width - 1), std::clamp(y + dy, 0, height - 1)));
    };
    // A Sobel-like gradient sampled two pixels apart, with samples outside the picture clamped to
    // its border; a black-to-white step from left to right gives gx = 4 × 255 = 1020 and gy = 0.
    const double gx = at(2, -2) + 2 * at(2, 0) + at(2, 2) - at(-2, -2) - 2 * at(-2, 0) - at(-2, 2);
    const double gy = at(-2, 2) + 2 * at(0, 2) + at(2, 2) - at(-2, -2) - 2 * at(0, -2) - at(2, -2);
    const double flow = (swirl.fractal(x * 0.006, y * 0.006, 3) - 0.5) * std::numbers::pi * 1.2;
    const double strength = std::hypot(gx, gy);
    // Below 40 there is no edge worth following; above it the stroke is turned a quarter turn from
    // the gradient, so it runs along the edge rather than across it.
    if (strength < 40.0)
        return flow;
    return std::atan2(gy, gx) + std::numbers::pi / 2.0;
}

} // namespace

QImage paintWithBrushStrokes(
    const QImage& source, double strokeLength, double strokeWidth, std::uint64_t seed)
{
    const int width = source.width();
    const int height = source.height();
    // A loose underpainting first, so no bare canvas shows between the strokes.
    QImage canvas = source
                        .scaled(std::max(1, static_cast<int>(width / strokeLength)),
                            std::max(1, static_cast<int>(height / strokeLength)),
                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32);

    // order is a random key; sorting by it shuffles the painting order, so later strokes do not
    // cover earlier ones row by row from the top.
    struct Stroke {
        QPointF at;
        std::uint64_t order;
    };
    Random random(seed);
    std::vector<Stroke> strokes;
    // A spacing below the stroke width makes neighbouring strokes overlap; with strokeWidth 10 the
    // spacing is 9, and an 800 × 600 picture gets 89 × 67 = 5963 strokes.
    const double spacing = strokeWidth * 0.9;
    for (double y = 0; y < height; y += spacing)
        for (double x = 0; x < width; x += spacing)
            strokes.push_back({ QPointF(x + random.between(-spacing, spacing),
                                    y + random.between(-spacing, spacing)),
                random.next() });
    std::sort(strokes.begin(), strokes.end(),
        [](const Stroke& a, const Stroke& b) { return a.order < b.order; });

    const ValueNoise swirl(static_cast<std::uint32_t>(seed));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Stroke& stroke : strokes) {
        // Only the sampling point is clamped; the line is drawn at the unclamped centre and may
        // reach past the picture's edge.
        const int x = std::clamp(static_cast<int>(stroke.at.x()), 0, width - 1);
        const int y = std::clamp(static_cast<int>(stroke.at.y()), 0, height - 1);
        const double angle = strokeAngle(source, swirl, x, y) + random.between(-0.2, 0.2);
        const double length = strokeLength * random.between(0.6, 1.2);
        const QPointF half(std::cos(angle) * length / 2.0, std::sin(angle) * length / 2.0);
        QColor colour = QColor::fromRgb(source.pixel(x, y));
        // Factors below 100 darken and above 100 lighten, so each stroke varies by a few percent;
        // alpha 230 lets the paint beneath show faintly.
        colour = colour.lighter(static_cast<int>(random.between(94, 108)));
        colour.setAlpha(230);
        painter.setPen(
            QPen(colour, strokeWidth * random.between(0.8, 1.2), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(stroke.at - half, stroke.at + half);
    }
    painter.end();
    return canvas;
}

} // namespace demo
