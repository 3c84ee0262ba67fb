/*
 * Draws a fixed poster design on a 640 by 480 grid, scaled to the requested size without
 * antialiasing. It then stores the result as an eight-bit indexed image whose colour table is the
 * palette.
 */
#include "DemoPictures.h"

#include <QPainter>
#include <array>

namespace demo {

QImage paintGeometricShapes(QSize size)
{
    // Eight flat colours in the style of a poster: the picture is stored with exactly this
    // palette, eight bits a pixel.
    const std::array<QColor, 8> palette { QColor(244, 236, 214), QColor(20, 20, 24),
        QColor(214, 40, 40), QColor(250, 196, 20), QColor(30, 80, 170), QColor(60, 160, 120),
        QColor(240, 120, 40), QColor(255, 255, 255) };
    // Names bind by position, so reordering the palette changes which colour each name gets.
    const auto& [paper, ink, red, yellow, blue, green, orange, white] = palette;

    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Each axis is scaled separately, so other aspect ratios stretch the design.
    painter.scale(size.width() / 640.0, size.height() / 480.0);
    painter.fillRect(QRectF(0, 0, 640, 480), paper);
    painter.setPen(Qt::NoPen);

    painter.setBrush(blue);
    painter.drawRect(QRectF(0, 300, 250, 180));
    painter.setBrush(yellow);
    painter.drawEllipse(QPointF(470, 150), 120, 120);
    painter.setBrush(red);
    // Angles are in sixteenths of a degree: from the top, 180 degrees anticlockwise. This covers
    // the left half of the yellow disc, which has the same centre and radius.
    painter.drawPie(QRectF(350, 30, 240, 240), 90 * 16, 180 * 16);
    painter.setBrush(ink);
    painter.drawRect(QRectF(60, 40, 22, 260));
    painter.drawRect(QRectF(0, 280, 640, 20));
    painter.setBrush(green);
    QPolygonF triangle;
    triangle << QPointF(120, 280) << QPointF(240, 80) << QPointF(360, 280);
    painter.drawPolygon(triangle);
    painter.setBrush(orange);
    painter.drawEllipse(QPointF(150, 130), 46, 46);
    painter.setBrush(white);
    painter.drawRect(QRectF(300, 330, 300, 110));
    painter.setBrush(red);
    for (int i = 0; i < 5; ++i)
        painter.drawRect(QRectF(320 + i * 56, 350, 36, 70));
    painter.setBrush(yellow);
    painter.drawEllipse(QPointF(125, 390), 55, 55);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(125, 390), 20, 20);
    painter.end();

    QList<QRgb> table;
    for (const QColor& colour : palette)
        table << colour.rgb();
    // Without antialiasing the drawn shapes are already palette colours. Threshold mapping without
    // dithering turns them into indices with no speckle.
    return image.convertToFormat(
        QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace demo
