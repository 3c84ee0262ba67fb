/*
 * Draws a fixed cartoon scene of a house, sky, sun, clouds, hills, a path, a tree and flowers at
 * any requested size. Shapes are painted back to front with one painter, so each later shape
 * covers earlier ones, and outlined sets pen and brush before most of them. The result is turned
 * into an 8-bit palette picture.
 */
#include "DemoPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace demo {

namespace {

// Clip art is drawn on a 800 x 600 design grid and scaled, without antialiasing, so every
// pixel is one of the few flat colours below.
const QColor Outline(40, 32, 36);
const QColor Sky(120, 200, 240);
const QColor Sun(255, 210, 40);
const QColor Cloud(255, 255, 255);
const QColor Grass(104, 190, 70);
const QColor FarGrass(72, 160, 64);
const QColor Wall(250, 226, 170);
const QColor Roof(210, 60, 50);
const QColor Door(140, 84, 44);
const QColor Glass(190, 232, 250);
const QColor Trunk(120, 76, 40);
const QColor Leaves(46, 140, 60);
const QColor Path(230, 200, 140);
const QColor Flower(250, 120, 170);

// The 5-unit width is in design units and scales with the painter, to 2.5 pixels at 400 × 300; pen
// and brush stay set until changed, which the door knob and window crosses rely on.
void outlined(QPainter& painter, const QColor& fill)
{
    painter.setPen(QPen(Outline, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
}

} // namespace

QImage paintCartoonHouse(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The two factors differ when the aspect ratio does: at 1024 × 600 the scene is stretched 1.28
    // times across.
    painter.scale(size.width() / 800.0, size.height() / 600.0);
    painter.fillRect(QRectF(0, 0, 800, 600), Sky);

    // The sun with its rays.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Sun);
    const QPointF sun(680, 110);
    // Twelve outline-free rays 30 degrees apart, each a triangle with a 20-unit base 62 units from
    // the centre and its tip at 95, leaving a 10-unit gap to the 52-unit disc; ray 3 points
    // straight down, tip at (680, 205).
    for (int ray = 0; ray < 12; ++ray) {
        const double angle = ray * std::numbers::pi / 6.0;
        const QPointF direction(std::cos(angle), std::sin(angle));
        const QPointF side(-direction.y(), direction.x());
        QPolygonF triangle;
        triangle << sun + direction * 62 + side * 10 << sun + direction * 95
                 << sun + direction * 62 - side * 10;
        painter.drawPolygon(triangle);
    }
    outlined(painter, Sun);
    painter.drawEllipse(sun, 52, 52);

    // Two clouds, each a row of overlapping circles with a flat bottom.
    for (const QPointF& at : { QPointF(150, 100), QPointF(430, 70) }) {
        QPainterPath cloud;
        cloud.addEllipse(at + QPointF(-55, 0), 35, 30);
        cloud.addEllipse(at + QPointF(0, -18), 45, 42);
        cloud.addEllipse(at + QPointF(55, 0), 35, 30);
        cloud.addRect(QRectF(at.x() - 55, at.y(), 110, 30));
        cloud.setFillRule(Qt::WindingFill);
        outlined(painter, Cloud);
        // The circles and rectangle are merged into one shape, so no outline is drawn where they
        // overlap inside the cloud.
        painter.drawPath(cloud.simplified());
    }

    // Rolling hills.
    QPainterPath farHill;
    farHill.moveTo(0, 380);
    farHill.cubicTo(200, 300, 420, 330, 560, 370);
    farHill.cubicTo(650, 395, 740, 340, 800, 330);
    farHill.lineTo(800, 600);
    farHill.lineTo(0, 600);
    farHill.closeSubpath();
    outlined(painter, FarGrass);
    painter.drawPath(farHill);
    QPainterPath hill;
    hill.moveTo(0, 440);
    hill.cubicTo(250, 400, 550, 420, 800, 450);
    hill.lineTo(800, 600);
    hill.lineTo(0, 600);
    hill.closeSubpath();
    outlined(painter, Grass);
    painter.drawPath(hill);

    // The house: walls, roof, chimney, door, two windows.
    outlined(painter, Roof);
    // The chimney comes first so the walls and roof drawn after it hide its lower end.
    painter.drawRect(QRectF(400, 200, 36, 70));
    outlined(painter, Wall);
    painter.drawRect(QRectF(250, 290, 240, 190));
    QPolygonF roof;
    roof << QPointF(225, 300) << QPointF(370, 170) << QPointF(515, 300);
    outlined(painter, Roof);
    painter.drawPolygon(roof);
    outlined(painter, Door);
    painter.drawRect(QRectF(340, 380, 60, 100));
    // Only the brush changes for the knob; the outline pen set for the door stays.
    painter.setBrush(Sun);
    painter.drawEllipse(QPointF(388, 432), 5, 5);
    for (double x : { 272.0, 420.0 }) {
        outlined(painter, Glass);
        painter.drawRect(QRectF(x, 330, 50, 50));
        painter.drawLine(QPointF(x + 25, 330), QPointF(x + 25, 380));
        painter.drawLine(QPointF(x, 355), QPointF(x + 50, 355));
    }
    outlined(painter, Glass);
    painter.drawEllipse(QPointF(370, 245), 22, 22);

    // A path to the door.
    QPolygonF path;
    // The path widens from 50 units at the door to 140 units at the bottom edge.
    path << QPointF(345, 480) << QPointF(395, 480) << QPointF(440, 600) << QPointF(300, 600);
    outlined(painter, Path);
    painter.drawPolygon(path);

    // A round tree on the right.
    outlined(painter, Trunk);
    // Drawn before the crown, which covers the trunk's top.
    painter.drawRect(QRectF(610, 360, 34, 120));
    QPainterPath crown;
    crown.addEllipse(QPointF(600, 330), 55, 50);
    crown.addEllipse(QPointF(660, 320), 55, 55);
    crown.addEllipse(QPointF(628, 270), 60, 55);
    crown.setFillRule(Qt::WindingFill);
    outlined(painter, Leaves);
    painter.drawPath(crown.simplified());

    // Flowers along the front.
    for (double x = 40; x < 230; x += 45) {
        painter.setPen(QPen(Outline, 4));
        painter.drawLine(QPointF(x, 520), QPointF(x, 490));
        outlined(painter, Flower);
        for (int petal = 0; petal < 4; ++petal)
            painter.drawEllipse(QPointF(x + (petal % 2 ? 0 : (petal ? 9 : -9)),
                                    482 + (petal % 2 ? (petal == 1 ? -9 : 9) : 0)),
                7, 7);
        outlined(painter, Sun);
        painter.drawEllipse(QPointF(x, 482), 6, 6);
    }
    painter.end();
    // Few colours, so a palette of eight bits a pixel holds them all exactly.
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace demo
