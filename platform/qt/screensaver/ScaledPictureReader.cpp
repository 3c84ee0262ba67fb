#include "ScaledPictureReader.h"

#include "HeifPictureReader.h"
#include "platform/qt/painting/LargeImage.h"
#include "platform/qt/system/AppTranslations.h"
#include "screensaver/JpegFrame.h"
#include "screensaver/RunMemoryBudget.h"

#include <algorithm>
#include <optional>
#include <span>

namespace canvasfall {

namespace {

PictureLoadResult failure(QString reason)
{
    return { QImage(), std::move(reason), {} };
}

PictureLoadResult belowMinimum(PixelSize natural, int minimumSide)
{
    PictureLoadResult result
        = failure(QString::fromStdString(PictureFit::belowMinimumReason(natural, minimumSide)));
    result.belowMinimumSize = true;
    return result;
}

// No image a reader makes can be larger than what the whole run has for its pictures; the
// budget refuses most such pictures before, and the limit, which is the process's, set once,
// catches a reader that learns the size only by decoding.
constexpr int AllocationLimitMiB
    = static_cast<int>((PictureFit::RunMemoryCeiling - PictureFit::RunMemoryBesidesPictures) >> 20);

// How much of a JPEG's start is looked at for its frame: its markers come after whatever
// metadata the camera or an editor wrote (EXIF, XMP, a colour profile in pieces), which is
// seldom more than a few hundred kilobytes.
constexpr qint64 JpegHeaderFirstLook = 64 * 1024;
constexpr qint64 JpegHeaderMost = 16 * 1024 * 1024;

// What libjpeg can allocate when the frame cannot be read first: the coefficients of four
// components at the natural size, two bytes a sample each.
constexpr std::int64_t UnknownJpegBytesPerPixel = 8;

// The frame of the JPEG the device is at, peeked so that the reader still reads it from its
// start; nothing when it cannot be found.
std::optional<JpegFrame> peekJpegFrame(QIODevice* device)
{
    if (device == nullptr)
        return std::nullopt;
    qint64 wanted = JpegHeaderFirstLook;
    for (;;) {
        const QByteArray bytes = device->peek(wanted);
        JpegFrame frame = JpegFrame::read(std::span(
            reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())));
        if (frame.status() == JpegFrame::Status::Read)
            return frame;
        if (frame.status() == JpegFrame::Status::Unreadable)
            return std::nullopt;
        if (bytes.size() < wanted || wanted >= JpegHeaderMost)
            return std::nullopt;
        wanted = std::min(std::max(qint64(frame.bytesWanted()), 2 * wanted) + JpegHeaderFirstLook,
            JpegHeaderMost);
    }
}

// Pixels of the image Qt's JPEG reader has libjpeg decode on the way to wanted: the picture
// shrunk by the largest of 1/2, 1/4 and 1/8 that keeps it at least as large as wanted on both
// sides, or taken at its natural size.
std::int64_t jpegDecodedPixels(QSize stored, QSize wanted)
{
    int denominator = 1;
    if (wanted.isValid() && !wanted.isEmpty() && wanted != stored) {
        const int ratio
            = std::min(stored.width() / wanted.width(), stored.height() / wanted.height());
        while (denominator < 8 && denominator * 2 <= ratio)
            denominator *= 2;
    }
    const auto side = [denominator](int length) {
        return (std::int64_t { length } + denominator - 1) / denominator;
    };
    return side(stored.width()) * side(stored.height());
}

// Formats QImage scales smoothly as they are; others it converts first, to a copy.
bool scalesAsItIs(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

// The premultiplied form of a format with a separate alpha, into which the decoded picture is
// turned in its own memory before it is scaled.
std::optional<QImage::Format> premultipliedInPlace(QImage::Format format)
{
    switch (format) {
    case QImage::Format_ARGB32:
        return QImage::Format_ARGB32_Premultiplied;
    case QImage::Format_RGBA8888:
        return QImage::Format_RGBA8888_Premultiplied;
    case QImage::Format_RGBA64:
        return QImage::Format_RGBA64_Premultiplied;
    default:
        return std::nullopt;
    }
}

std::int64_t imageBytes(QSize size, int bitsPerPixel)
{
    const std::int64_t bytesPerLine = (std::int64_t { size.width() } * bitsPerPixel + 31) / 32 * 4;
    return bytesPerLine * size.height();
}

// What decoding takes at its worst moment, the picture at its shown size aside: the decoder's own
// memory and the image it decodes into, and the copy smooth scaling converts that image to.
std::int64_t decodingBytes(QImageReader& reader, QSize stored, QSize wanted, bool isJpeg,
    const std::optional<JpegFrame>& frame)
{
    const std::int64_t natural = std::int64_t { stored.width() } * stored.height();
    if (isJpeg) {
        const std::int64_t decoder
            = frame ? frame->decoderBytes() : natural * UnknownJpegBytesPerPixel;
        return decoder + 4 * jpegDecodedPixels(stored, wanted);
    }
    QImage::Format format = reader.imageFormat();
    // WebP's reader does not say, but decodes into 32 bits a pixel, with alpha or without; any
    // other reader that does not say may make the deepest of images.
    if (format == QImage::Format_Invalid && reader.format() == "webp")
        format = QImage::Format_ARGB32;
    const int depth
        = format == QImage::Format_Invalid ? 64 : QImage::toPixelFormat(format).bitsPerPixel();
    std::int64_t bytes = imageBytes(stored, depth);
    if (wanted != stored && !scalesAsItIs(format) && !premultipliedInPlace(format))
        bytes += imageBytes(stored, depth > 32 ? 64 : 32);
    return bytes;
}

QString mebibytes(std::int64_t bytes)
{
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

} // namespace

PictureLoadResult ScaledPictureReader::read(
    QImageReader& reader, PixelSize screen, FitMode fit, PictureBudget budget)
{
    // Qt has no reader of HEIF pictures: libheif reads them, within the same budget.
    if (HeifPictureReader::recognises(reader.device()))
        return HeifPictureReader::read(*reader.device(), screen, fit, budget);
    budget = budget.resolved();
    static const bool limitSet = (QImageReader::setAllocationLimit(AllocationLimitMiB), true);
    (void)limitSet;

    reader.setAutoTransform(true);
    const bool isJpeg = reader.format() == "jpeg" || reader.format() == "jpg";
    // Looked at before the reader reads the header itself, so that it still finds it.
    const std::optional<JpegFrame> frame
        = isJpeg ? peekJpegFrame(reader.device()) : std::optional<JpegFrame>();
    // The reader reports the size as the file stores it; the camera's turn comes after decoding.
    const QSize stored = reader.size();
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    PicturePlacement placement;
    if (stored.isValid()) {
        const PixelSize natural = turned ? PixelSize { stored.height(), stored.width() }
                                         : PixelSize { stored.width(), stored.height() };
        // An icon or a thumbnail is known by its header, and never decoded.
        if (PictureFit::belowMinimumSize(natural, budget.minimumSide))
            return belowMinimum(natural, budget.minimumSide);
        placement = PictureFit::place(natural, screen, fit, budget.maxPixels);
        const PixelSize scaled = placement.scaled;
        const QSize wanted
            = turned ? QSize(scaled.height, scaled.width) : QSize(scaled.width, scaled.height);
        const std::int64_t needed = decodingBytes(reader, stored, wanted, isJpeg, frame);
        if (!budget.allows(needed, scaled.pixels()))
            return failure(tooLarge(natural, needed, scaled, budget));
        // Only a JPEG's reader scales while decoding; the others would decode whole and scale
        // a copy, which is done here instead, once the picture is in a format smooth scaling
        // takes as it is.
        if (isJpeg && placement.scaled != placement.natural)
            reader.setScaledSize(wanted);
    }

    // A JPEG is decoded straight into memory of huge pages: Qt's JPEG reader fills an image it is
    // given when its size and format are those of the picture (at the natural size, or at a size
    // libjpeg reaches itself). Other readers make an image of their own; some (GIF's) would take
    // a given one for the frame before and draw over it.
    QImage image;
    if (isJpeg && stored.isValid() && reader.imageFormat() != QImage::Format_Invalid)
        image = largeImage(
            reader.scaledSize().isValid() ? reader.scaledSize() : stored, reader.imageFormat());
    if (!reader.read(&image))
        return failure(
            translated("ScaledPictureReader", "unreadable (%1)").arg(reader.errorString()));
    if (!stored.isValid()) {
        // A reader that learns the size only by decoding: judged, placed and scaled afterwards.
        if (PictureFit::belowMinimumSize({ image.width(), image.height() }, budget.minimumSide))
            return belowMinimum({ image.width(), image.height() }, budget.minimumSide);
        placement
            = PictureFit::place({ image.width(), image.height() }, screen, fit, budget.maxPixels);
    }
    image = scaledTo(std::move(image), QSize(placement.scaled.width, placement.scaled.height));
    return { std::move(image), {}, placement };
}

QString ScaledPictureReader::tooLarge(
    PixelSize natural, std::int64_t decodeBytes, PixelSize scaled, const PictureBudget& budget)
{
    const PictureBudget resolved = budget.resolved();
    return translated("ScaledPictureReader",
        "too large (%1 x %2 pixels): reading it takes %3 MiB, and the run has %4 MiB for it")
        .arg(natural.width)
        .arg(natural.height)
        .arg(mebibytes(decodeBytes + PictureBudget::ShownBytesPerPixel * scaled.pixels()))
        .arg(mebibytes(resolved.bytes));
}

QImage ScaledPictureReader::scaledTo(QImage image, QSize wanted)
{
    if (image.size() == wanted)
        return image;
    if (const auto premultiplied = premultipliedInPlace(image.format()))
        image.convertTo(*premultiplied);
    return image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace canvasfall
