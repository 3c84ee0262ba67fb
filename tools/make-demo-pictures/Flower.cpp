#include "DemoPictures.h"
#include "Random.h"
#include "Rgb.h"
#include "ValueNoise.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <numbers>

namespace demo {

namespace {

constexpr double Pi = std::numbers::pi;

// One ring of petals around the flower's centre.
struct PetalRing {
    int count;
    double turn; // angle of the first petal, radians
    double length; // fraction of the flower's radius
    double width; // widest half-width, fraction of the radius
    double shade; // back petals lie in the front ones' shadow
};

// How much of a pixel at polar (r, theta) a ring's nearest petal covers, and where on that
// petal the pixel lies: along in 0..1 from base to tip, across in -1..1 from edge to edge.
struct PetalHit {
    double coverage = 0.0;
    double along = 0.0;
    double across = 0.0;
    int petal = 0;
};

PetalHit hitPetal(const PetalRing& ring, double r, double theta, double radius)
{
    const double step = 2.0 * Pi / ring.count;
    const double relative = theta - ring.turn;
    const int nearest = static_cast<int>(std::lround(relative / step));
    const double phi = std::remainder(relative - nearest * step, 2.0 * Pi);
    // The same petal is reached from both sides of the angle's wrap-around.
    const int petal = ((nearest % ring.count) + ring.count) % ring.count;
    // Petals differ a little in length, as real ones do.
    const double variation = 0.9 + 0.1 * std::sin(petal * 2.7 + ring.turn * 5.0);
    const double length = ring.length * radius * variation;
    const double along = r * std::cos(phi) / length;
    const double across = r * std::sin(phi);
    if (along <= 0.0 || along >= 1.0)
        return {};
    const double u = along;
    double halfWidth = u < 0.68 ? std::pow(std::sin(u / 0.68 * Pi / 2.0), 0.75)
                                : std::sqrt(std::max(0.0, 1.0 - std::pow((u - 0.68) / 0.32, 2.0)));
    halfWidth *= ring.width * radius;
    // The rounded tip is cut into small teeth.
    if (u > 0.9)
        halfWidth *= 1.0
            - 0.25 * std::pow(std::abs(std::sin(across / (ring.width * radius) * Pi * 1.5)), 4.0);
    const double coverage = std::clamp(halfWidth - std::abs(across) + 0.5, 0.0, 1.0)
        * std::clamp((1.0 - u) * length + 0.5, 0.0, 1.0);
    return { coverage, along, across / std::max(halfWidth, 1.0), petal };
}

Rgb petalColour(const PetalHit& hit, double shade, const ValueNoise& noise)
{
    const Rgb base { 160, 22, 86 };
    const Rgb middle { 232, 104, 160 };
    const Rgb tip { 250, 190, 216 };
    Rgb colour = hit.along < 0.35 ? mix(base, middle, hit.along / 0.35)
                                  : mix(middle, tip, (hit.along - 0.35) / 0.65);
    // Fine veins along the petal, and a fold down its middle.
    const double veins
        = std::pow(std::abs(std::cos(hit.across * Pi * 4.5 + hit.along * 1.5)), 10.0);
    colour = colour * (1.0 - 0.10 * veins * (1.0 - hit.along * 0.5));
    colour = colour * (0.93 + 0.12 * std::exp(-hit.across * hit.across * 20.0));
    colour = colour * (1.0 - 0.22 * std::pow(std::abs(hit.across), 6.0));
    colour = colour
        * (0.94 + 0.12 * noise.fractal(hit.along * 6.0 + hit.petal * 13.0, hit.across * 3.0, 3));
    return colour * shade;
}

} // namespace

QImage paintFlower(QSize size)
{
    const int width = size.width();
    const int height = size.height();
    const ValueNoise foliage(51);
    const ValueNoise petals(52);
    QImage image(size, QImage::Format_RGB32);

    // An out-of-focus garden behind the flower: soft greens with lighter blotches.
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / height;
            const double v = static_cast<double>(y) / height;
            const double n = foliage.fractal(u * 2.2, v * 2.2, 4, 0.5);
            const Rgb dark { 18, 46, 24 };
            const Rgb light { 132, 162, 70 };
            Rgb colour = mix(dark, light, smoothStep(0.3, 0.75, n) * (1.1 - 0.6 * v));
            colour = mix(colour, Rgb { 196, 202, 120 },
                0.25 * smoothStep(0.6, 0.9, foliage.at(u * 5 + 9, v * 5)));
            line[x] = colour.toQRgb();
        }
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Highlights far behind the flower turn into soft discs of light.
    Random random(53);
    for (int disc = 0; disc < 34; ++disc) {
        const QPointF centre(random.between(0, width), random.between(0, height * 0.8));
        const double radius = random.between(12.0, 46.0);
        QRadialGradient light(centre, radius);
        const int alpha = static_cast<int>(random.between(40, 100));
        light.setColorAt(0.0, QColor(236, 244, 176, alpha * 3 / 4));
        light.setColorAt(0.85, QColor(236, 244, 176, alpha));
        light.setColorAt(1.0, QColor(236, 244, 176, 0));
        painter.setBrush(light);
        painter.drawEllipse(centre, radius, radius);
    }

    // The stem, soft because it is nearer the camera's lens than the focus.
    const QPointF flowerCentre(width * 0.55, height * 0.46);
    const double radius = height * 0.40;
    QPainterPath stem;
    stem.moveTo(flowerCentre);
    stem.cubicTo(flowerCentre + QPointF(-20, radius * 0.8), QPointF(width * 0.42, height * 0.9),
        QPointF(width * 0.40, height + 10));
    for (int pass = 0; pass < 6; ++pass) {
        painter.setPen(QPen(QColor(60, 110, 40, 40), 30 - pass * 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(stem);
    }
    painter.end();

    const std::array<PetalRing, 2> rings { {
        { 8, 0.2, 1.0, 0.31, 0.78 },
        { 8, 0.2 + Pi / 8.0, 0.94, 0.30, 1.0 },
    } };
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double dx = x + 0.5 - flowerCentre.x();
            const double dy = y + 0.5 - flowerCentre.y();
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r > radius * 1.05)
                continue;
            const double theta = std::atan2(dy, dx);
            Rgb colour = Rgb::from(line[x]);
            // Light from the upper left.
            const double lit = 1.0 + 0.10 * (-dx - dy) / radius * std::min(1.0, r / radius * 3.0);
            for (const PetalRing& ring : rings) {
                const PetalHit hit = hitPetal(ring, r, theta, radius);
                if (hit.coverage > 0.0)
                    colour = mix(colour, petalColour(hit, ring.shade * lit, petals), hit.coverage);
            }
            line[x] = colour.toQRgb();
        }
    }

    // The centre: florets set on the golden angle, as sunflowers and daisies grow them.
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double disc = radius * 0.2;
    QRadialGradient shadow(flowerCentre, disc * 1.5);
    shadow.setColorAt(0.6, QColor(60, 10, 30, 150));
    shadow.setColorAt(1.0, QColor(60, 10, 30, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(flowerCentre, disc * 1.5, disc * 1.5);
    const int florets = 420;
    const double goldenAngle = Pi * (3.0 - std::sqrt(5.0));
    for (int i = florets - 1; i >= 0; --i) {
        const double t = std::sqrt((i + 0.5) / florets);
        const double angle = i * goldenAngle;
        const QPointF at = flowerCentre + QPointF(std::cos(angle), std::sin(angle)) * t * disc;
        const double size = disc * (0.055 + 0.03 * t);
        const double shade = 1.0 - 0.35 * t
            + 0.18 * (-(at.x() - flowerCentre.x()) - (at.y() - flowerCentre.y())) / disc;
        const Rgb base = mix(Rgb { 176, 112, 20 }, Rgb { 250, 206, 60 }, t);
        QRadialGradient floret(at - QPointF(size * 0.3, size * 0.3), size * 1.3);
        floret.setColorAt(0.0, QColor((base * (shade + 0.25)).toQRgb()));
        floret.setColorAt(1.0, QColor((base * (shade * 0.55)).toQRgb()));
        painter.setBrush(floret);
        painter.drawEllipse(at, size, size);
    }
    painter.end();

    // A gentle vignette, as a lens gives.
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double dx = (x - width / 2.0) / width;
            const double dy = (y - height / 2.0) / height;
            line[x] = (Rgb::from(line[x]) * (1.0 - 0.45 * (dx * dx + dy * dy))).toQRgb();
        }
    }
    return image;
}

} // namespace demo
