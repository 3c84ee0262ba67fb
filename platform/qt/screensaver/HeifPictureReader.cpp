#include "HeifPictureReader.h"

#include "HeifLibrary.h"
#include "ScaledPictureReader.h"
#include "platform/qt/system/AppTranslations.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

namespace canvasfall {

namespace {

PictureLoadResult failure(QString reason)
{
    return { QImage(), std::move(reason), {} };
}

PictureLoadResult unreadable(const QString& reason)
{
    return failure(translated("ScaledPictureReader", "unreadable (%1)").arg(reason));
}

// The brands of HEIF still pictures and sequences (whose first picture is shown): HEVC's, the
// general ones, and AV1's.
constexpr std::array<std::string_view, 12> HeifBrands = { "heic", "heix", "heim", "heis", "hevc",
    "hevx", "hevm", "hevs", "mif1", "msf1", "avif", "avis" };

// A file type box's brands are seldom more than a dozen; a longer box is looked at this far.
constexpr qint64 FileTypeBoxMost = 4096;

std::uint32_t bigEndian32(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return std::uint32_t { b[0] } << 24 | std::uint32_t { b[1] } << 16 | std::uint32_t { b[2] } << 8
        | b[3];
}

// What decoding takes for each pixel of the picture at its natural size, at its worst moment:
// the codec's picture and libheif's copy of it, each in three full planes (4:4:4 at the most)
// and an alpha plane, of one or two bytes a sample; and the RGBA picture libheif converts them
// into, which the QImage keeps without a copy.
std::int64_t decodingBytesPerPixel(int lumaBits, bool alpha)
{
    const std::int64_t sampleBytes = lumaBits > 8 ? 2 : 1;
    const std::int64_t planes = alpha ? 4 : 3;
    return 2 * planes * sampleBytes + 4;
}

// libheif reads the file through the device, so that the file is the one the loader opened
// (a regular file, opened without waiting).
struct DeviceReader {
    static std::int64_t position(void* device) { return static_cast<QIODevice*>(device)->pos(); }
    static int read(void* data, std::size_t size, void* device)
    {
        const auto wanted = static_cast<qint64>(size);
        return static_cast<QIODevice*>(device)->read(static_cast<char*>(data), wanted) == wanted
            ? 0
            : 1;
    }
    static int seek(std::int64_t position, void* device)
    {
        return static_cast<QIODevice*>(device)->seek(position) ? 0 : 1;
    }
    static heif_reader_grow_status waitForFileSize(std::int64_t size, void* device)
    {
        return size <= static_cast<QIODevice*>(device)->size()
            ? heif_reader_grow_status_size_reached
            : heif_reader_grow_status_size_beyond_eof;
    }
};

QString reasonOf(const heif_error& error)
{
    return QString::fromUtf8(error.message != nullptr ? error.message : "unknown error");
}

} // namespace

bool HeifPictureReader::recognises(QIODevice* device)
{
    if (device == nullptr)
        return false;
    const QByteArray start = device->peek(16);
    if (start.size() < 16 || std::memcmp(start.constData() + 4, "ftyp", 4) != 0)
        return false;
    const qint64 boxSize = std::min<qint64>(bigEndian32(start.constData()), FileTypeBoxMost);
    const QByteArray box = boxSize > 16 ? device->peek(boxSize) : start;
    const auto isHeifBrand = [](const char* brand) {
        const std::string_view name(brand, 4);
        return std::find(HeifBrands.begin(), HeifBrands.end(), name) != HeifBrands.end();
    };
    // The major brand, then the compatible ones after the minor version.
    if (isHeifBrand(box.constData() + 8))
        return true;
    for (qint64 at = 16; at + 4 <= box.size(); at += 4) {
        if (isHeifBrand(box.constData() + at))
            return true;
    }
    return false;
}

PictureLoadResult HeifPictureReader::read(
    QIODevice& device, PixelSize screen, FitMode fit, PictureBudget budget)
{
    budget = budget.resolved();
    const HeifLibrary& heif = HeifLibrary::load();
    if (!heif.loaded())
        return failure(QString::fromStdString(heif.problem()));

    const std::unique_ptr<heif_context, decltype(heif.heif_context_free)> context(
        heif.heif_context_alloc(), heif.heif_context_free);
    if (!context)
        return unreadable(translated("HeifPictureReader", "libheif has no memory for it"));
    heif_reader reader {};
    reader.reader_api_version = 1;
    reader.get_position = &DeviceReader::position;
    reader.read = &DeviceReader::read;
    reader.seek = &DeviceReader::seek;
    reader.wait_for_file_size = &DeviceReader::waitForFileSize;
    // Reads the boxes that describe the pictures; their coded data only when one is decoded.
    heif_error error = heif.heif_context_read_from_reader(context.get(), &reader, &device, nullptr);
    if (error.code != heif_error_Ok)
        return unreadable(reasonOf(error));
    heif_image_handle* primary = nullptr;
    error = heif.heif_context_get_primary_image_handle(context.get(), &primary);
    if (error.code != heif_error_Ok)
        return unreadable(reasonOf(error));
    const std::unique_ptr<heif_image_handle, decltype(heif.heif_image_handle_release)> handle(
        primary, heif.heif_image_handle_release);

    // The size as shown, once the picture is turned and cropped as its boxes say.
    const PixelSize natural { heif.heif_image_handle_get_width(handle.get()),
        heif.heif_image_handle_get_height(handle.get()) };
    if (natural.isEmpty())
        return unreadable(translated("HeifPictureReader", "the picture declares no size"));
    const bool alpha = heif.heif_image_handle_has_alpha_channel(handle.get()) != 0;
    const PicturePlacement placement = PictureFit::place(natural, screen, fit, budget.maxPixels);
    const std::int64_t needed = natural.pixels()
        * decodingBytesPerPixel(
            heif.heif_image_handle_get_luma_bits_per_pixel(handle.get()), alpha);
    if (!budget.allows(needed, placement.scaled.pixels()))
        return failure(ScaledPictureReader::tooLarge(natural, needed, placement.scaled, budget));

    const std::unique_ptr<heif_decoding_options, decltype(heif.heif_decoding_options_free)> options(
        heif.heif_decoding_options_alloc(), heif.heif_decoding_options_free);
    if (!options)
        return unreadable(translated("HeifPictureReader", "libheif has no memory for it"));
    // A picture of 10 or 12 bits a sample is shown at 8, as every other picture is.
    if (options->version >= 2)
        options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    error = heif.heif_decode_image(
        handle.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get());
    if (error.code != heif_error_Ok || decoded == nullptr) {
        if (decoded != nullptr)
            heif.heif_image_release(decoded);
        return unreadable(reasonOf(error));
    }
    int stride = 0;
    const std::uint8_t* pixels
        = heif.heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const int width = heif.heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif.heif_image_get_height(decoded, heif_channel_interleaved);
    if (pixels == nullptr || width != natural.width || height != natural.height) {
        heif.heif_image_release(decoded);
        return unreadable(
            translated("HeifPictureReader", "the decoded picture is not of its size"));
    }
    // The image keeps libheif's pixels rather than a copy of them, and gives them back when it
    // is done with them. An opaque picture's alpha is 255 throughout, so it is scaled as it is.
    QImage image(
        pixels, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888,
        [](void* image) {
            HeifLibrary::load().heif_image_release(static_cast<heif_image*>(image));
        },
        decoded);
    if (image.isNull()) {
        heif.heif_image_release(decoded);
        return unreadable(translated("HeifPictureReader", "no memory for the picture"));
    }
    image = ScaledPictureReader::scaledTo(
        std::move(image), QSize(placement.scaled.width, placement.scaled.height));
    return { std::move(image), {}, placement };
}

} // namespace canvasfall
