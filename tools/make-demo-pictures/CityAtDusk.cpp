/*
 * Paints a city at dusk above a river, the same way each time, from fixed seeds. The sky is
 * computed pixel by pixel from a colour ramp, a sunset glow and stretched haze. QPainter then adds
 * stars, a crescent moon, two rows of buildings through drawSkyline, and an embankment with lamps.
 * One Random stream feeds the stars and then both skylines, so changing how many draws an earlier
 * step makes reshuffles everything after it. The painter is ended before reflectInWater mirrors
 * the finished upper part into the river.
 */
#include "DemoPictures.h"
#include "Random.h"
#include "Rgb.h"
#include "ValueNoise.h"
#include "WaterReflection.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace demo {

namespace {

// Buildings stand on this row. At a height of 600 the waterline is at 432, and the river is
// mirrored below it.
constexpr double WaterlineFraction = 0.72;

// One row of buildings: how tall they may be, how often their windows are lit, their colour.
struct Skyline {
    double lowest;
    double tallest; // fractions of the picture's height
    double minimumWidth;
    double maximumWidth; // pixels
    // Chance that a window on a lit floor glows. Each window draws random.unit() and stays dark
    // when the draw is above this value.
    double litWindows;
    QColor wall;
    // Alpha for lit windows and the mast light. The far row uses less so it recedes.
    int windowAlpha;
};

void drawSkyline(QPainter& painter, Random& random, const Skyline& row, int width, double waterline,
    double height)
{
    // Starting up to one maximum width left of zero puts the first building partly off the edge,
    // so the row has no gap at the left.
    double x = -random.between(0, row.maximumWidth);
    while (x < width) {
        const double buildingWidth = random.between(row.minimumWidth, row.maximumWidth);
        const double buildingHeight = height * random.between(row.lowest, row.tallest);
        // One pixel taller than the building, so its foot overlaps the waterline with no seam.
        const QRectF body(x, waterline - buildingHeight, buildingWidth, buildingHeight + 1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(row.wall);
        painter.drawRect(body);

        // 0 gives a crown with a mast, 1 a spire, and any other value a flat roof.
        const int roof = random.below(5);
        if (roof == 0) {
            // A stepped crown with a mast and its red warning light.
            const QRectF crown(body.left() + buildingWidth * 0.2, body.top() - buildingWidth * 0.25,
                buildingWidth * 0.6, buildingWidth * 0.25 + 1);
            painter.drawRect(crown);
            const double mastTop = crown.top() - buildingHeight * 0.15;
            painter.setPen(QPen(row.wall, 2));
            painter.drawLine(
                QPointF(crown.center().x(), crown.top()), QPointF(crown.center().x(), mastTop));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 60, 50, row.windowAlpha));
            painter.drawEllipse(QPointF(crown.center().x(), mastTop), 2.0, 2.0);
        } else if (roof == 1) {
            QPolygonF spire;
            spire << body.topLeft() << QPointF(body.center().x(), body.top() - buildingWidth * 0.6)
                  << body.topRight();
            painter.drawPolygon(spire);
        }

        // Windows in a grid; some floors are dark, most offices half lit.
        const double windowWidth = 4.0;
        const double windowHeight = 5.0;
        const double gapX = random.between(4.0, 7.0);
        const double gapY = random.between(5.0, 8.0);
        const bool warm = random.unit() < 0.7;
        // Rows start 8 pixels below the roof and stop 10 above the waterline. Columns keep 5
        // pixels from the left wall and 4 from the right.
        for (double wy = body.top() + 8.0; wy < waterline - 10.0; wy += windowHeight + gapY) {
            // A floor stays dark when its draw reaches 0.85. Otherwise each window lights with
            // chance litWindows.
            const bool floorLit = random.unit() < 0.85;
            for (double wx = body.left() + 5.0; wx + windowWidth < body.right() - 4.0;
                 wx += windowWidth + gapX) {
                if (!floorLit || random.unit() > row.litWindows)
                    continue;
                const QColor light = warm
                    ? QColor(255, 206 + random.below(40), 120 + random.below(60), row.windowAlpha)
                    : QColor(190 + random.below(40), 220, 255, row.windowAlpha);
                painter.setBrush(light);
                painter.drawRect(QRectF(wx, wy, windowWidth, windowHeight));
            }
        }
        // Steps by the building's width plus -6 to 4 pixels, so neighbours overlap by up to 6 or
        // leave a gap of up to 4.
        x += buildingWidth + random.between(-6.0, 4.0);
    }
}

} // namespace

QImage paintCityAtDusk(QSize size)
{
    const int width = size.width();
    const int height = size.height();
    const double waterline = height * WaterlineFraction;
    const ValueNoise haze(61);
    QImage image(size, QImage::Format_RGB32);

    const Rgb sky[] { { 14, 16, 52 }, { 52, 40, 104 }, { 150, 72, 120 }, { 246, 132, 84 },
        { 255, 196, 120 } };
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // u divides by the height so the glow keeps its shape on wide pictures. v reaches 1 at
            // the waterline, and rows below clamp to the ramp's last colour.
            const double u = static_cast<double>(x) / height;
            const double v = static_cast<double>(y) / waterline;
            // The glow is strongest where the sun went down, right of the middle.
            const double glow = std::exp(-std::pow((u - 0.9) / 0.6, 2.0)) * 0.12;
            // The glow pushes v toward the bright end of the ramp. The 1.8 power keeps the upper
            // sky dark longer: v = 0.5 with no glow picks 0.29 along the ramp.
            Rgb colour = ramp(sky, std::pow(std::clamp(v + glow, 0.0, 1.0), 1.8));
            // Sampled 9 times faster down than across, so the haze lies in thin horizontal
            // streaks. It only shows once v passes 0.3.
            const double streak = haze.fractal(u * 1.2, v * 9.0, 5, 0.5);
            colour = mix(colour, Rgb { 120, 70, 110 },
                smoothStep(0.55, 0.75, streak) * 0.5 * smoothStep(0.3, 0.7, v));
            line[x] = colour.toQRgb();
        }
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Random random(62);
    // Stars come out where the sky is already dark.
    painter.setPen(Qt::NoPen);
    for (int star = 0; star < 140; ++star) {
        // Raising unit() to the 1.6 power crowds stars toward the top, all within the top 35% of
        // the height.
        const QPointF at(random.between(0, width), height * std::pow(random.unit(), 1.6) * 0.35);
        const int alpha
            = static_cast<int>(random.between(80, 230) * (1.0 - at.y() / (height * 0.4)));
        painter.setBrush(QColor(255, 250, 235, std::max(alpha, 0)));
        const double radius = random.between(0.5, 1.3);
        painter.drawEllipse(at, radius, radius);
    }
    // A young moon: a bright disc with a disc of sky taken out of it.
    const QPointF moon(width * 0.18, height * 0.14);
    QRadialGradient moonGlow(moon, 60);
    moonGlow.setColorAt(0.0, QColor(255, 240, 210, 70));
    moonGlow.setColorAt(1.0, QColor(255, 240, 210, 0));
    painter.setBrush(moonGlow);
    painter.drawEllipse(moon, 60, 60);
    QPainterPath crescent;
    crescent.addEllipse(moon, 18, 18);
    QPainterPath shadow;
    shadow.addEllipse(moon + QPointF(7, -5), 16, 16);
    // The shadow disc is offset right and up, which leaves the lit crescent on the lower left.
    painter.fillPath(crescent.subtracted(shadow), QColor(255, 244, 214));

    // The far row goes first, paler and with half-transparent windows. The near, darker row is
    // painted over it.
    drawSkyline(painter, random, { 0.16, 0.34, 40, 90, 0.18, QColor(78, 56, 106), 120 }, width,
        waterline, height);
    drawSkyline(painter, random, { 0.08, 0.42, 34, 80, 0.42, QColor(26, 22, 46), 255 }, width,
        waterline, height);
    // The embankment, with a row of street lamps along the water.
    painter.setBrush(QColor(18, 16, 30));
    // The band reaches one pixel below the waterline and covers the feet of the buildings.
    painter.drawRect(QRectF(0, waterline - 6, width, 7));
    // Lamps stand every 38 pixels from x = 10. Each glow is centred 9 pixels above the waterline
    // so it sits on the embankment.
    for (double x = 10; x < width; x += 38) {
        QRadialGradient lamp(QPointF(x, waterline - 9), 9);
        lamp.setColorAt(0.0, QColor(255, 226, 150, 255));
        lamp.setColorAt(0.25, QColor(255, 210, 120, 200));
        lamp.setColorAt(1.0, QColor(255, 200, 110, 0));
        painter.setBrush(lamp);
        painter.drawEllipse(QPointF(x, waterline - 9), 9, 9);
    }
    // Ending the painter here puts all drawing into the image before reflectInWater works on it.
    painter.end();

    // The river doubles the lights as long trembling streaks.
    reflectInWater(image, waterline, { Rgb { 16, 18, 40 }, 70.0, 7.0, 63 });
    return image;
}

} // namespace demo
