/*
 * Builds two still pictures. The default picture is a morning lake landscape repainted in brush
 * strokes, with the program's name and a hint drawn on top. The preview is a sunset lake painted
 * large and then reduced.
 */
#include "DemoPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace demo {

QImage paintDefaultPicture(QSize size)
{
    // Seed 71 fixes the strokes, so the picture is the same each time.
    QImage image
        = paintWithBrushStrokes(paintLakeLandscape(size, LandscapeLight::Morning), 22.0, 7.0, 71);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The name, large, in the open sky.
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setBold(true);
    title.setPixelSize(size.height() / 7);
    QPainterPath name;
    const QString text = QStringLiteral("Canvasfall");
    const double nameWidth = QFontMetricsF(title).horizontalAdvance(text);
    // Centred by its measured advance. The y is the text's baseline.
    name.addText(QPointF((size.width() - nameWidth) / 2.0, size.height() * 0.26), title, text);
    // The shadow is filled 3 pixels right and 4 down, and the translation is undone before the
    // white fill.
    painter.translate(3, 4);
    painter.fillPath(name, QColor(20, 40, 70, 90));
    painter.translate(-3, -4);
    painter.fillPath(name, QColor(255, 255, 255));
    painter.setPen(QPen(QColor(40, 70, 110, 160), 1.5));
    painter.drawPath(name);

    // The hint, on a quiet band so it reads over the picture.
    QFont hintFont(QStringLiteral("DejaVu Sans"));
    hintFont.setPixelSize(size.height() / 26);
    const QString hint = QStringLiteral("Add your pictures with canvasfall /c");
    const QFontMetricsF metrics(hintFont);
    // Adds 24 pixels of padding on each side and 10 above and below the text. The band starts at
    // 32% of the height, just under the name.
    const QRectF band(
        QPointF((size.width() - metrics.horizontalAdvance(hint)) / 2.0 - 24, size.height() * 0.32),
        QSizeF(metrics.horizontalAdvance(hint) + 48, metrics.height() + 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 40, 70, 120));
    // A corner radius of half the height makes the ends fully round.
    painter.drawRoundedRect(band, band.height() / 2, band.height() / 2);
    painter.setFont(hintFont);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(band, Qt::AlignCenter, hint);
    painter.end();
    return image;
}

QImage paintPreviewPicture(QSize size)
{
    // Painted four times larger and then reduced, so the strokes stay visible but fine.
    constexpr int Detail = 4;
    // Stroke sizes scale with Detail, so after the reduction they come out 7 by 2.2 pixels at the
    // final size.
    const QImage large = paintWithBrushStrokes(
        paintLakeLandscape(size * Detail, LandscapeLight::Sunset), 7.0 * Detail, 2.2 * Detail, 81);
    return large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace demo
