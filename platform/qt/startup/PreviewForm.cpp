/*
 * Builds the preview widget around one picture: pictureFrom reads the data folder's preview
 * picture with its stored orientation applied, or falls back on builtInPicture when that read
 * yields nothing. The constructor keeps that picture, and paintEvent draws it unscaled at the
 * top-left over black.
 */
#include "PreviewForm.h"

#include "platform/qt/screensaver/BuiltInPicture.h"
#include "platform/qt/store/PathBytes.h"
#include "store/DataFolder.h"

#include <QImageReader>
#include <QPainter>

namespace canvasfall {

PreviewForm::PreviewForm(QImage picture, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_picture(std::move(picture))
{
    setWindowTitle(QStringLiteral("Preview"));
    // Allowed because paintEvent fills every pixel with black before drawing, so nothing behind
    // the widget needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(PictureSize.width(), PictureSize.height() + 1);
}

QImage PreviewForm::pictureFrom(const DataFolder& dataFolder)
{
    // The path goes through PathBytes, so a data folder whose name is not UTF-8 is still opened by
    // its own bytes.
    QImageReader reader(PathBytes::fromPath(dataFolder.previewPicture()));
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    // A missing, unreadable or undecodable file reads as a null image.
    return picture.isNull() ? builtInPicture() : picture;
}

QImage PreviewForm::builtInPicture()
{
    // The same landscape the screensaver falls back on, at the preview's size.
    return BuiltInPicture::image().scaled(
        PictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void PreviewForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The black covers whatever the picture leaves uncovered when the widget is larger than it.
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QPoint(0, 0), m_picture);
}

} // namespace canvasfall
