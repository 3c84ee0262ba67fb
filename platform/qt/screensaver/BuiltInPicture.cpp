#include "BuiltInPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace canvasfall {

namespace {

constexpr int Width = 480;
constexpr int Height = 320;

} // namespace

QImage BuiltInPicture::image()
{
    // A small landscape at dusk: gradients and soft edges give the painter regions of many sizes.
    QImage picture(Width, Height, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, Height * 0.7);
    sky.setColorAt(0.0, QColor(24, 38, 92));
    sky.setColorAt(0.55, QColor(196, 92, 110));
    sky.setColorAt(1.0, QColor(250, 196, 120));
    painter.fillRect(picture.rect(), sky);

    QRadialGradient sun(QPointF(Width * 0.68, Height * 0.52), 46);
    sun.setColorAt(0.0, QColor(255, 250, 220));
    sun.setColorAt(0.6, QColor(255, 214, 120));
    sun.setColorAt(1.0, QColor(255, 170, 90, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(Width * 0.68, Height * 0.52), 46, 46);

    const struct {
        double base;
        double amplitude;
        double phase;
        QColor color;
    } hills[] = {
        { 0.62, 26, 0.4, QColor(88, 64, 104) },
        { 0.72, 22, 1.9, QColor(58, 70, 84) },
        { 0.84, 16, 3.1, QColor(30, 46, 52) },
    };
    for (const auto& hill : hills) {
        QPainterPath path(QPointF(0, Height));
        for (int x = 0; x <= Width; x += 8) {
            const double t = double(x) / Width * 6.2832;
            path.lineTo(x,
                Height * hill.base - hill.amplitude * std::sin(t * 1.3 + hill.phase)
                    - hill.amplitude * 0.4 * std::sin(t * 3.7 + hill.phase * 2));
        }
        path.lineTo(Width, Height);
        path.closeSubpath();
        painter.setBrush(hill.color);
        painter.drawPath(path);
    }
    return picture;
}

QString BuiltInPicture::name()
{
    return QStringLiteral(":/canvasfall/built-in picture");
}

} // namespace canvasfall
