/*
 * Reads a picture file through the reader given at construction and keeps the result until
 * takePicture hands it over. decode stores the path, image and placement only when the read
 * succeeds. decodeBuiltIn clears the path, so nameOf and note then name the built-in picture.
 * takePicture empties the stored image, so a second call without a new decode returns null.
 */
#include "ImageDecoder.h"

#include "ImagePicture.h"
#include "platform/qt/screensaver/BuiltInPicture.h"
#include "platform/qt/store/PathBytes.h"
#include "screensaver/PictureFit.h"

#include <QPainter>

namespace canvasfall {

namespace {

// The picture on the canvas's own background, which shows through its transparent parts, at the
// canvas's pixel ratio, so the canvas can show it without a copy.
QImage onBackground(QImage image, QColor background, qreal devicePixelRatio)
{
    // Most photographs decode opaque, in the canvas's own format: no copy is needed.
    if (image.format() == QImage::Format_RGB32) {
        image.setDevicePixelRatio(devicePixelRatio);
        return image;
    }
    // Any other format, including pictures with alpha, is painted over a fill of the background
    // colour, so transparent parts take that colour in the opaque result.
    QImage picture(image.size(), QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.drawImage(0, 0, image);
    painter.end();
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

} // namespace

ImageDecoder::ImageDecoder(Reader read, PixelSize screen, FitMode fit, PictureBudget budget,
    QColor background, qreal devicePixelRatio)
    : m_read(std::move(read))
    , m_screen(screen)
    , m_fit(fit)
    , m_budget(budget)
    , m_background(background)
    , m_ratio(devicePixelRatio)
{
}

std::optional<std::string> ImageDecoder::decode(const std::string& path)
{
    PictureLoadResult result = m_read(PathBytes::toText(path), m_screen, m_fit, m_budget);
    // Set on every read, failed or not, so refusedQuietly always speaks of the latest decode.
    m_refusedQuietly = result.belowMinimumSize;
    // On failure the path, image and placement of an earlier decode stay as they were.
    if (!result.loaded())
        return result.error.toStdString();
    m_path = path;
    m_image = std::move(result.image);
    m_placement = result.placement;
    return std::nullopt;
}

std::optional<std::string> ImageDecoder::decodeBuiltIn()
{
    m_path.clear();
    m_image = BuiltInPicture::image();
    // The built-in picture has no placement, and the empty path makes nameOf give the built-in
    // picture's name.
    m_placement = {};
    return std::nullopt;
}

std::shared_ptr<const RunPicture> ImageDecoder::takePicture()
{
    if (m_image.isNull())
        return nullptr;
    // std::exchange leaves m_image null, so each decoded picture is handed over only once.
    return std::make_shared<ImagePicture>(
        onBackground(std::exchange(m_image, {}), m_background, m_ratio));
}

std::string ImageDecoder::nameOf(const std::string& path) const
{
    return (path.empty() ? BuiltInPicture::name() : PathBytes::toText(path)).toStdString();
}

std::string ImageDecoder::note() const
{
    const std::string note = PictureFit::shrinkNote(m_placement, m_budget.maxPixels);
    // An empty shrink note stays empty; otherwise it is prefixed with the picture's name, as
    // "name: note".
    return note.empty() ? note : nameOf(m_path) + ": " + note;
}

} // namespace canvasfall
