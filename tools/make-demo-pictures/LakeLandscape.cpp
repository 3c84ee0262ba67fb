/*
 * Paints a lake landscape in morning or sunset light. First the four hill ridges of every column
 * are computed. Then each pixel above the horizon becomes either sky or the nearest hill whose
 * ridge lies above it. reflectInWater mirrors that upper part into the lake, a noise-driven
 * glitter path is added under the sun, and a grassy shore with pines is painted over the lower
 * left. The light chooses the palette and the seeds for clouds, ridges and pines, so each light
 * gives its own fixed picture.
 */
#include "DemoPictures.h"
#include "Random.h"
#include "Rgb.h"
#include "ValueNoise.h"
#include "WaterReflection.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace demo {

namespace {

struct Palette {
    Rgb skyTop, skyMiddle, skyHorizon;
    Rgb sunDisc, sunGlow;
    Rgb cloudShade, cloudLit;
    // Indexed by hill layer, from 0 for the farthest to 3 for the nearest.
    std::array<Rgb, 4> hills; // far to near
    Rgb haze;
    Rgb water;
    Rgb shore;
    // The sun's centre. The sky's glow, the sun disc and the glitter path all follow it.
    double sunX, sunY; // fractions of width and height
};

Palette paletteFor(LandscapeLight light)
{
    // Any light other than Sunset gets the morning palette.
    if (light == LandscapeLight::Sunset) {
        return {
            { 28, 42, 96 },
            { 160, 92, 128 },
            { 255, 178, 104 },
            { 255, 246, 214 },
            { 255, 170, 80 },
            { 92, 62, 104 },
            { 255, 196, 150 },
            { { { 122, 96, 136 }, { 84, 70, 110 }, { 52, 58, 82 }, { 30, 44, 48 } } },
            { 236, 150, 120 },
            { 34, 40, 74 },
            { 22, 28, 22 },
            0.64,
            0.43,
        };
    }
    return {
        { 58, 118, 196 },
        { 132, 182, 226 },
        { 236, 228, 206 },
        { 255, 252, 236 },
        { 255, 232, 170 },
        { 170, 180, 206 },
        { 255, 250, 240 },
        { { { 150, 170, 200 }, { 104, 136, 150 }, { 72, 112, 86 }, { 44, 84, 52 } } },
        { 214, 224, 232 },
        { 48, 92, 132 },
        { 40, 64, 30 },
        0.30,
        0.40,
    };
}

// At a height of 600 the horizon row is 372.
constexpr double HorizonFraction = 0.62;

// The layers of hills, far to near: how high each rises above the horizon (as a fraction of the
// picture's height) and how quickly its ridge changes along the horizon.
struct HillLayer {
    double height;
    double frequency;
    // Shifts where each layer samples the noise, so the layers do not share ridge shapes.
    double offset;
};
constexpr std::array<HillLayer, 4> HillLayers { {
    { 0.26, 1.1, 3.0 },
    { 0.17, 1.9, 11.0 },
    { 0.10, 3.1, 23.0 },
    { 0.055, 4.6, 41.0 },
} };

// Sharp-crested noise: each octave folded at its middle, so ridges meet in peaks.
double crests(const ValueNoise& noise, double x, int octaves)
{
    double sum = 0.0;
    double amplitude = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Folding makes a peak where the noise is 0.5, and squaring sharpens it. The 31.7 shift
        // per octave keeps the octaves from lining up.
        const double folded = 1.0 - std::abs(2.0 * noise.at(x + octave * 31.7) - 1.0);
        sum += amplitude * folded * folded;
        total += amplitude;
        amplitude *= 0.5;
        x *= 2.1;
    }
    // Dividing by the summed amplitudes, 1.984 for seven octaves, keeps the result on the scale of
    // a single octave.
    return sum / total;
}

double ridgeY(const ValueNoise& noise, const HillLayer& layer, double x, double height)
{
    const double horizon = height * HorizonFraction;
    const double position = x / height * layer.frequency + layer.offset;
    // Only the two taller layers get sharp crests. The lower ones use smooth fractal noise.
    const double n
        = layer.height > 0.15 ? crests(noise, position, 7) : noise.fractal(position, 6, 0.48);
    // Smaller y is higher. For layer 0 at a height of 600 with n = 0.5: 0.15 + 1.3 × 0.35 = 0.605,
    // and 600 × 0.26 × 0.605 ≈ 94, so the ridge is near row 278.
    return horizon - height * layer.height * (0.15 + 1.3 * (n - 0.15));
}

Rgb skyAt(
    const Palette& p, const ValueNoise& clouds, double x, double y, double width, double height)
{
    const double horizon = height * HorizonFraction;
    // The 1.6 power keeps the upper sky deeper for longer. The ramp switches from top-to-middle to
    // middle-to-horizon at t = 0.55.
    const double t = std::pow(std::clamp(y / horizon, 0.0, 1.0), 1.6);
    Rgb sky = t < 0.55 ? mix(p.skyTop, p.skyMiddle, t / 0.55)
                       : mix(p.skyMiddle, p.skyHorizon, (t - 0.55) / 0.45);

    // Both offsets are in units of the height, so the glow and the sun stay round on wide
    // pictures.
    const double dx = (x - p.sunX * width) / height;
    const double dy = (y - p.sunY * height) / height;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // A broad halo plus a tight one close to the sun.
    const double glow = 0.55 * std::exp(-distance * 5.0) + 0.45 * std::exp(-distance * 28.0);
    sky = mix(sky, p.sunGlow, glow);

    // Clouds: stretched noise, strongest in a band above the horizon and thinning upwards.
    const double n = clouds.fractal(x / height * 1.3, y / height * 7.0, 7, 0.55);
    // Clouds appear only between 4% and 52% of the height, fading in and out at both ends.
    const double band
        = smoothStep(0.04, 0.20, y / height) * (1.0 - smoothStep(0.36, 0.52, y / height));
    const double density = smoothStep(0.52, 0.64, n) * band;
    if (density > 0.0) {
        // Clouds are brightest in the sun's column and dimmed by finer noise.
        const double lit = std::clamp(0.25 + 0.9 * std::exp(-std::abs(dx) * 2.2)
                - 1.5 * (clouds.at(x / height * 7.0, y / height * 20.0) - 0.5) * 0.6,
            0.0, 1.0);
        const Rgb cloud = mix(p.cloudShade, p.cloudLit, lit * (0.55 + 0.45 * n));
        sky = mix(sky, cloud, density * 0.9);
    }

    // The sun disc has a radius of about 0.038 of the height and a soft edge. It is mixed in last,
    // so clouds never hide it.
    const double disc = 1.0 - smoothStep(0.036, 0.040, distance);
    return mix(sky, p.sunDisc, disc);
}

Rgb hillAt(const Palette& p, const ValueNoise& texture, int layer, double x, double y, double ridge,
    double height)
{
    const double horizon = height * HorizonFraction;
    // 0 for the farthest layer, 1 for the nearest.
    const double nearness = layer / 3.0;
    Rgb colour = p.hills[static_cast<std::size_t>(layer)];

    // Forest texture: finer and stronger on the nearer hills.
    const double scale = 12.0 + 40.0 * nearness;
    const double grain = texture.fractal(x / height * scale, y / height * scale * 1.4, 4, 0.55);
    colour = colour * (0.80 + 0.42 * grain * (0.4 + 0.6 * nearness));

    // Light catches the ridge, and mist gathers in the valley at the foot of each hill.
    const double belowRidge = (y - ridge) / height;
    // A rim of sun glow lies within 0.004 of the height below the ridge. It weakens with nearness
    // and is absent on the nearest layer.
    colour = mix(
        colour, p.sunGlow, 0.25 * (1.0 - smoothStep(0.0, 0.004, belowRidge)) * (1.0 - nearness));
    // Mist grows from the ridge down to just past the horizon.
    const double mist = smoothStep(ridge, horizon + 2.0, y);
    colour = mix(colour, p.haze, mist * (0.45 - 0.25 * nearness));
    // Distant layers take up to 0.32 extra haze; the nearest takes none.
    return mix(colour, p.haze, 0.32 * (1.0 - nearness));
}

void drawPine(QPainter& painter, Random& random, QPointF base, double treeHeight, QColor colour)
{
    QPainterPath path;
    const int tiers = 14 + random.below(5);
    // The trunk is 3% of the tree's height wide at its base.
    path.moveTo(base.x() - treeHeight * 0.015, base.y());
    // Each tier adds an outward tip, dropped slightly below the tier, and an inner notch. The left
    // side is walked up and then the tip is added. The right side is built the same way but walked
    // down in reverse.
    for (int side = -1; side <= 1; side += 2) {
        QPolygonF edge;
        for (int tier = 0; tier <= tiers; ++tier) {
            const double t = static_cast<double>(tier) / tiers;
            const double y = base.y() - treeHeight * (0.08 + 0.92 * t);
            const double halfWidth
                = treeHeight * 0.17 * std::pow(1.0 - t, 0.9) * random.between(0.55, 1.2);
            edge << QPointF(
                base.x() + side * halfWidth, y + treeHeight * random.between(0.01, 0.03))
                 << QPointF(base.x() + side * halfWidth * random.between(0.2, 0.5),
                        y - treeHeight * 0.015);
        }
        if (side < 0) {
            for (const QPointF& point : edge)
                path.lineTo(point);
            path.lineTo(base.x(), base.y() - treeHeight);
        } else {
            for (auto it = edge.rbegin(); it != edge.rend(); ++it)
                path.lineTo(*it);
        }
    }
    path.lineTo(base.x() + treeHeight * 0.015, base.y());
    path.closeSubpath();
    painter.fillPath(path, colour);
}

} // namespace

QImage paintLakeLandscape(QSize size, LandscapeLight light)
{
    const Palette p = paletteFor(light);
    const int width = size.width();
    const int height = size.height();
    const double horizon = height * HorizonFraction;
    // Each light has its own seeds, so it gets its own clouds and ridges. The forest texture is
    // shared.
    const ValueNoise clouds(light == LandscapeLight::Sunset ? 7 : 8);
    const ValueNoise ridges(light == LandscapeLight::Sunset ? 101 : 202);
    const ValueNoise texture(303);

    // Above the horizon first: the water below mirrors it.
    QImage image(size, QImage::Format_RGB32);
    // Every row of a column needs all four ridge heights, so they are computed once per column.
    std::vector<std::array<double, 4>> ridgeRows(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        for (std::size_t layer = 0; layer < HillLayers.size(); ++layer)
            ridgeRows[static_cast<std::size_t>(x)][layer]
                = ridgeY(ridges, HillLayers[layer], x, height);

    // Rows from horizonRow down are left for reflectInWater to fill.
    const int horizonRow = static_cast<int>(std::ceil(horizon));
    for (int y = 0; y < horizonRow; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int nearest = -1;
            // Searched nearest first. The first layer whose ridge is at or above this row hides
            // the farther ones; if none is, the pixel is sky.
            for (int layer = 3; layer >= 0; --layer) {
                if (y >= ridgeRows[static_cast<std::size_t>(x)][static_cast<std::size_t>(layer)]) {
                    nearest = layer;
                    break;
                }
            }
            const Rgb colour = nearest < 0
                ? skyAt(p, clouds, x, y, width, height)
                : hillAt(p, texture, nearest, x, y,
                    ridgeRows[static_cast<std::size_t>(x)][static_cast<std::size_t>(nearest)],
                    height);
            line[x] = colour.toQRgb();
        }
    }

    // The lake mirrors the scene, with a glittering path under the sun.
    reflectInWater(image, horizon, { p.water, 60.0, 2.5, 404 });
    // Glitter is mixed over the reflected pixels, so this must come after reflectInWater.
    const ValueNoise glitter(405);
    const double sunX = p.sunX * width;
    for (int y = horizonRow; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Depth runs from 0 at the horizon to nearly 1 at the bottom row.
        const double depth = (y - horizon) / (height - horizon);
        // Noise rows crowd together near the horizon, like receding ripples: the factor is 25 at
        // depth 0 and about 0.96 at depth 1.
        const double perspective = 1.0 / (depth + 0.04);
        // The path widens toward the viewer, from 0.03 to 0.25 of the height. At depth 0.5 it is
        // 0.14.
        const double pathWidth = height * (0.03 + 0.22 * depth);
        for (int x = 0; x < width; ++x) {
            const double across = static_cast<double>(x) / height;
            const double nearPath = std::exp(-std::pow((x - sunX) / pathWidth, 2.0));
            const double sparkle = smoothStep(
                0.58, 0.72, glitter.at(across * 40.0 * (0.3 + depth), perspective * 14.0));
            // Glitter is strongest near the horizon, at 0.9, and falls to 0.4 at the bottom.
            line[x] = mix(Rgb::from(line[x]), p.sunDisc, nearPath * sparkle * (0.9 - 0.5 * depth))
                          .toQRgb();
        }
    }

    // The near shore in the lower left, grassy and dark against the bright water, with a stand
    // of pines rising against the lake and the sky.
    const double shoreWidth = width * 0.5;
    // A parabola from 0.83 of the height at the left edge to 1.02 at shoreWidth, plus a small
    // noise wobble. At a height of 600 it runs from about 498 to 612, so the shore leaves the
    // picture before half the width.
    auto shoreY = [&](double x) {
        const double t = x / shoreWidth;
        return height * (0.83 + 0.19 * t * t) + (ridges.at(t * 9.0 + 70.0) - 0.5) * height * 0.02;
    };
    for (int x = 0; x < static_cast<int>(shoreWidth); ++x) {
        const double top = shoreY(x);
        // Starts at the row that holds the shore's top and fills down to the bottom.
        for (int y = std::max(0, static_cast<int>(top)); y < height; ++y) {
            const double across = static_cast<double>(x) / height;
            const double down = static_cast<double>(y) / height;
            const double grass = texture.fractal(across * 220.0, down * 60.0, 3, 0.6);
            const double patches = texture.fractal(across * 8.0 + 40.0, down * 8.0, 4, 0.5);
            // Fine grass texture times larger patches. A rim within 0.03 of the height below the
            // top is brightened by up to half again.
            Rgb colour = p.shore
                * (0.7 + 0.7 * grass * patches
                    + 0.5 * (1.0 - smoothStep(0.0, 0.03, down - top / height)));
            // Partial coverage of the top row: a top at 498.3 gives row 498 a 0.7 mix, and lower
            // rows are full shore.
            const double edge = std::clamp(y + 1.0 - top, 0.0, 1.0);
            colour = mix(Rgb::from(image.pixel(x, y)), colour, edge);
            image.setPixel(x, y, colour.toQRgb());
        }
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Random random(light == LandscapeLight::Sunset ? 11 : 12);
    // Pines are a little darker than the shore.
    const QColor pineColour(Rgb(p.shore * 0.9).toQRgb());
    const std::array<double, 5> pineXs { 0.03, 0.075, 0.115, 0.17, 0.215 };
    for (double fraction : pineXs) {
        const double x = width * fraction + random.between(-0.01, 0.01) * width;
        // Trees shrink toward the right as the fraction grows.
        const double treeHeight = height * random.between(0.30, 0.46) * (1.0 - fraction);
        // Bases sit 1% of the height below the shore line, so the trunks start inside the grass.
        drawPine(painter, random, QPointF(x, shoreY(x) + height * 0.01), treeHeight, pineColour);
    }
    painter.end();
    return image;
}

} // namespace demo
