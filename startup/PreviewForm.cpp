/*
 * Builds the small picture shown in the host's preview window and the frameless widget that paints
 * it. pictureFrom reads "preview.png" through the data folder and falls back to builtInPicture, a
 * landscape painted in code at PictureSize. The widget keeps the picture it is given and paints it
 * at its top-left over black. It takes no focus and no mouse events.
 */
#include "PreviewForm.h"

#include "store/DataFolder.h"

#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace canvasfall {

PreviewForm::PreviewForm(QImage picture, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_picture(std::move(picture))
{
    setWindowTitle(QStringLiteral("Preview"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The widget is one row taller than the picture, and paintEvent leaves that extra row black.
    resize(PictureSize.width(), PictureSize.height() + 1);
}

QImage PreviewForm::pictureFrom(const DataFolder& dataFolder)
{
    QImageReader reader(dataFolder.previewPicture());
    // Applies the orientation stored in the image file, so a rotated photo shows upright.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    // A missing or unreadable file reads as a null image, so the preview always has a picture.
    return picture.isNull() ? builtInPicture() : picture;
}

QImage PreviewForm::builtInPicture()
{
    QImage picture(PictureSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = PictureSize.width();
    const qreal height = PictureSize.height();

    // The gradient spans the top 60% of the height; below that Qt pads with the last colour, which
    // the hills cover anyway.
    QLinearGradient sky(0, 0, 0, height * 0.6);
    sky.setColorAt(0, QColor(38, 62, 128));
    sky.setColorAt(0.7, QColor(236, 150, 92));
    sky.setColorAt(1, QColor(250, 210, 130));
    painter.fillRect(picture.rect(), sky);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 236, 170));
    painter.drawEllipse(QPointF(width * 0.68, height * 0.5), 13, 13);

    // Each hill outline is closed down to the bottom corners, so filling it covers everything
    // below the ridge.
    QPainterPath farHills(QPointF(0, height * 0.62));
    farHills.cubicTo(
        width * 0.25, height * 0.42, width * 0.45, height * 0.66, width * 0.7, height * 0.55);
    farHills.cubicTo(width * 0.85, height * 0.5, width * 0.95, height * 0.56, width, height * 0.6);
    farHills.lineTo(width, height);
    farHills.lineTo(0, height);
    painter.setBrush(QColor(92, 84, 132));
    painter.drawPath(farHills);

    QPainterPath nearHills(QPointF(0, height * 0.8));
    nearHills.cubicTo(width * 0.3, height * 0.66, width * 0.6, height * 0.9, width, height * 0.74);
    nearHills.lineTo(width, height);
    nearHills.lineTo(0, height);
    painter.setBrush(QColor(46, 92, 58));
    painter.drawPath(nearHills);

    // A tree on the near hill: a trunk and three overlapping crowns.
    painter.setBrush(QColor(70, 44, 30));
    // The trunk stands at a fifth of the width, and the crowns are placed around its centre, two
    // pixels right of its left edge.
    painter.drawRect(QRectF(width * 0.2, height * 0.58, 4, height * 0.18));
    painter.setBrush(QColor(30, 70, 40));
    painter.drawEllipse(QPointF(width * 0.2 + 2, height * 0.52), 12, 10);
    painter.drawEllipse(QPointF(width * 0.2 - 6, height * 0.58), 9, 7);
    painter.drawEllipse(QPointF(width * 0.2 + 10, height * 0.58), 9, 7);
    return picture;
}

void PreviewForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent means Qt does not clear the background first, so this fill paints every
    // pixel the picture leaves uncovered, such as the extra row or a smaller loaded picture.
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QPoint(0, 0), m_picture);
}

} // namespace canvasfall
