#include "ScaledPictureReader.h"

#include "platform/qt/painting/LargeImage.h"

namespace canvasfall {

namespace {

PictureLoadResult failure(QString reason)
{
    return { QImage(), std::move(reason), {} };
}

// Enough for the largest picture a run paints at 8 bytes a pixel, or a JPEG decoded at up to
// twice its shown size on a side on the way to it. The limit is the process's, set once.
constexpr int AllocationLimitMiB = 1024;

} // namespace

PictureLoadResult ScaledPictureReader::read(QImageReader& reader, PixelSize screen, FitMode fit)
{
    reader.setAutoTransform(true);
    // The reader reports the size as the file stores it; the camera's turn comes after decoding.
    const QSize stored = reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    // Several of Qt's readers (PNG among them) take a scaled size but decode the whole picture
    // first; libjpeg alone scales while decoding.
    const bool scalesWhileDecoding = reader.format() == "jpeg" || reader.format() == "jpg";
    PicturePlacement placement;
    if (stored.isValid()) {
        const PixelSize natural = turned ? PixelSize { stored.height(), stored.width() }
                                         : PixelSize { stored.width(), stored.height() };
        placement = PictureFit::place(natural, screen, fit);
        if (!scalesWhileDecoding
            && std::int64_t { stored.width() } * stored.height() > MaxDecodedPixels) {
            return failure(QStringLiteral("too large (%1 x %2 pixels)")
                               .arg(natural.width)
                               .arg(natural.height));
        }
        // Qt's own limit guards against files that claim absurd sizes; the checks above do that
        // here, and the limit must not refuse what they allow (16-bit pictures take 8 bytes a
        // pixel, a JPEG's scaled decoding up to twice the size on a side).
        static const bool limitSet = (QImageReader::setAllocationLimit(AllocationLimitMiB), true);
        (void)limitSet;
        if (placement.scaled != placement.natural) {
            const PixelSize scaled = placement.scaled;
            reader.setScaledSize(
                turned ? QSize(scaled.height, scaled.width) : QSize(scaled.width, scaled.height));
        }
    }

    // A JPEG is decoded straight into memory of huge pages: Qt's JPEG reader fills an image it is
    // given when its size and format are those of the picture (at the natural size, or at a size
    // libjpeg reaches itself). Other readers make an image of their own; some (GIF's) would take
    // a given one for the frame before and draw over it.
    QImage image;
    if (scalesWhileDecoding && stored.isValid() && reader.imageFormat() != QImage::Format_Invalid)
        image = largeImage(
            reader.scaledSize().isValid() ? reader.scaledSize() : stored, reader.imageFormat());
    if (!reader.read(&image))
        return failure(QStringLiteral("unreadable (%1)").arg(reader.errorString()));
    if (!stored.isValid()) {
        // A reader that learns the size only by decoding: placed and scaled afterwards.
        placement = PictureFit::place({ image.width(), image.height() }, screen, fit);
    }
    const QSize wanted(placement.scaled.width, placement.scaled.height);
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return { std::move(image), {}, placement };
}

} // namespace canvasfall
