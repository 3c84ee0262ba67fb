#include "platform/qt/screensaver/PictureLoader.h"

#include "platform/qt/screensaver/BuiltInPicture.h"
#include "platform/qt/screensaver/ImageDecoder.h"
#include "platform/qt/screensaver/PictureFormats.h"
#include "screensaver/PictureFit.h"
#include "screensaver/PictureFolders.h"
#include "screensaver/RunMemoryBudget.h"
#include "store/PictureListFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace canvasfall {
namespace {

class PictureLoaderTest : public testing::Test {
protected:
    QTemporaryDir folder;

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // A 6 x 4 picture: a red left half and a blue right half.
    static QImage sample()
    {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QPainter(&image).fillRect(0, 0, 3, 4, Qt::red);
        return image;
    }
};

// The start of a PNG file of the given size: its signature, its header and the head of its data.
QByteArray pngStart(quint32 width, quint32 height)
{
    const auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, 0);
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>(value >> (24 - 8 * i));
        return bytes;
    };
    const auto chunk = [&](const QByteArray& typeAndData) {
        quint32 crc = 0xffffffffu;
        for (const char byte : typeAndData) {
            crc ^= static_cast<unsigned char>(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return bigEndian(static_cast<quint32>(typeAndData.size() - 4)) + typeAndData
            + bigEndian(~crc);
    };
    // Colour type 2 (RGB), 8 bits a sample.
    return QByteArray("\x89PNG\r\n\x1a\n", 8)
        + chunk(
            "IHDR" + bigEndian(width) + bigEndian(height) + QByteArray("\x08\x02\x00\x00\x00", 5))
        + chunk(QByteArray("IDAT\x78\x9c", 6));
}

// The sample as a GIF file, which Qt can read but not write.
constexpr unsigned char SampleGif[] = { 0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x06, 0x00, 0x04, 0x00,
    0xf0, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x06, 0x00, 0x04, 0x00, 0x00, 0x02, 0x07, 0x84, 0x83, 0x06,
    0x18, 0xca, 0x8e, 0x0a, 0x00, 0x3b };

TEST_F(PictureLoaderTest, ReadsEveryListedFormatAtNaturalSize)
{
    QFile gif(path("sample.gif"));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(reinterpret_cast<const char*>(SampleGif), sizeof SampleGif);
    gif.close();
    for (const char* format : { "bmp", "gif", "jpg", "png" }) {
        const QString file = path("sample.") + QLatin1String(format);
        if (QLatin1String(format) != QLatin1String("gif")) {
            ASSERT_TRUE(sample().save(file, format)) << format;
        }
        const PictureLoadResult result = PictureLoader::load(file);
        ASSERT_TRUE(result.loaded()) << format << ": " << result.error.toStdString();
        EXPECT_EQ(result.image.size(), QSize(6, 4)) << format;
        EXPECT_GT(qRed(result.image.pixel(0, 0)), 200) << format;
        EXPECT_GT(qBlue(result.image.pixel(5, 3)), 200) << format;
    }
}

TEST_F(PictureLoaderTest, ReadsWhatTheImagePluginsRead)
{
    const QStringList extensions = PictureFormats::extensions();
    for (const char* format : { "bmp", "gif", "jpeg", "jpg", "png", "tga", "tif", "tiff", "webp" })
        EXPECT_TRUE(extensions.contains(QLatin1String(format))) << format;
    EXPECT_TRUE(PictureFormats::nameFilters().contains(QStringLiteral("*.webp")));

    for (const char* format : { "webp", "tiff" }) {
        const QString file = path("sample.") + QLatin1String(format);
        ASSERT_TRUE(sample().save(file, format, 100)) << format;
        const PictureLoadResult result = PictureLoader::load(file);
        ASSERT_TRUE(result.loaded()) << format << ": " << result.error.toStdString();
        EXPECT_EQ(result.image.size(), QSize(6, 4)) << format;
        EXPECT_GT(qRed(result.image.pixel(0, 0)), 200) << format;
        EXPECT_GT(qBlue(result.image.pixel(5, 3)), 200) << format;
    }
}

TEST_F(PictureLoaderTest, ReadsAtTheSizeShown)
{
    // A 600 x 400 picture, red on its left half, blue on its right, as a JPEG (scaled while it
    // is decoded) and a PNG (scaled after).
    const QImage picture = sample().scaled(600, 400);
    ASSERT_TRUE(picture.save(path("large.jpg"), "jpeg", 95));
    ASSERT_TRUE(picture.save(path("large.png")));
    const struct {
        PixelSize screen;
        FitMode fit;
        QSize shown;
    } cases[] = {
        { { 300, 300 }, FitMode::ShrinkLargerThanScreen, { 300, 200 } },
        { { 1000, 100 }, FitMode::ShrinkLargerThanScreen, { 150, 100 } },
        { { 300, 300 }, FitMode::NaturalSize, { 600, 400 } },
        { { 600, 400 }, FitMode::ShrinkLargerThanScreen, { 600, 400 } },
        { {}, FitMode::ShrinkLargerThanScreen, { 600, 400 } },
    };
    for (const char* name : { "large.jpg", "large.png" }) {
        for (const auto& c : cases) {
            const PictureLoadResult result = PictureLoader::load(path(name), c.screen, c.fit);
            ASSERT_TRUE(result.loaded()) << name << ": " << result.error.toStdString();
            EXPECT_EQ(result.image.size(), c.shown) << name << " on " << c.screen.width;
            EXPECT_EQ(result.placement.scaled, (PixelSize { c.shown.width(), c.shown.height() }));
            EXPECT_EQ(result.placement.natural, (PixelSize { 600, 400 }));
            const QImage& image = result.image;
            EXPECT_GT(qRed(image.pixel(0, image.height() - 1)), 200) << name;
            EXPECT_GT(qBlue(image.pixel(image.width() - 1, 0)), 200) << name;
        }
    }

    // A picture that fits is read pixel for pixel as it was before there was a choice.
    const QImage natural = PictureLoader::load(path("large.png")).image;
    for (const FitMode fit : { FitMode::NaturalSize, FitMode::ShrinkLargerThanScreen })
        EXPECT_EQ(PictureLoader::load(path("large.png"), { 1920, 1080 }, fit).image, natural);
}

TEST_F(PictureLoaderTest, HonoursTheCameraOrientation)
{
    // A JPEG whose orientation tag says "turned 90 degrees clockwise": the red left half of the
    // stored picture is shown at the top.
    QImageWriter writer(path("turned.jpg"), "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(sample().scaled(60, 40)));
    const struct {
        PixelSize screen;
        QSize shown;
    } cases[] = { { {}, { 40, 60 } }, { { 20, 20 }, { 13, 20 } }, { { 100, 30 }, { 20, 30 } } };
    for (const auto& c : cases) {
        const PictureLoadResult result
            = PictureLoader::load(path("turned.jpg"), c.screen, FitMode::ShrinkLargerThanScreen);
        ASSERT_TRUE(result.loaded());
        EXPECT_EQ(result.image.size(), c.shown);
        EXPECT_GT(qRed(result.image.pixel(0, 0)), 200);
        EXPECT_GT(qBlue(result.image.pixel(0, c.shown.height() - 1)), 200);
    }
}

TEST_F(PictureLoaderTest, ShrinksWhatARunCannotPaint)
{
    // Wider than the painter's coordinates reach: shown at natural size, it is made as small as
    // it must be, keeping its shape, and the note says so.
    ASSERT_TRUE(QImage(40000, 2, QImage::Format_Mono).save(path("wide.png")));
    const PictureLoadResult result = PictureLoader::load(path("wide.png"));
    ASSERT_TRUE(result.loaded()) << result.error.toStdString();
    EXPECT_EQ(result.image.size(), QSize(PictureFit::MaxSide, 2));
    EXPECT_EQ(result.placement.shrink, PicturePlacement::Shrink::ToPaintingLimit);
    EXPECT_NE(PictureFit::shrinkNote(result.placement).find("40000 x 2"), std::string::npos);
}

TEST_F(PictureLoaderTest, SaysWhyAFileCannotBeShown)
{
    QFile(path("empty.jpg")).open(QIODevice::WriteOnly);
    QFile text(path("text.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all\n");
    text.close();
    // A PNG whose header claims 40000 x 40000 pixels: it would be decoded whole before it could
    // be scaled, at 6 GB.
    QFile huge(path("huge.png"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(pngStart(40000, 40000));
    huge.close();
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.jpg")).constData(), 0600), 0);
    ASSERT_TRUE(sample().save(path(".hidden.png")));

    // Only someone other than root is kept out by the file's mode.
    const bool modesApply = ::geteuid() != 0;
    ASSERT_TRUE(sample().save(path("locked.png")));
    QFile::setPermissions(path("locked.png"), {});
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("closed")));
    ASSERT_TRUE(sample().save(path("closed/inside.png")));
    QFile::setPermissions(path("closed"), {});

    const struct {
        QString file;
        const char* reason;
        bool applies = true;
    } cases[] = {
        { path("missing.jpg"), "no such file" },
        { path("missing/inside.jpg"), "no such file" },
        { path("huge.png/inside.jpg"), "no such file" },
        { folder.path(), "folder" },
        { path("empty.jpg"), "not a picture" },
        { path("text.jpg"), "not a picture" },
        { path("huge.png"), "too large" },
        { path("fifo.jpg"), "not a regular file" },
        { QStringLiteral("/dev/null"), "not a regular file" },
        { path(".hidden.png"), "hidden" },
        { path("locked.png"), "Permission denied", modesApply },
        { path("closed/inside.png"), "Permission denied", modesApply },
    };
    for (const auto& c : cases) {
        if (!c.applies)
            continue;
        const PictureLoadResult result = PictureLoader::load(c.file);
        EXPECT_FALSE(result.loaded()) << c.file.toStdString();
        EXPECT_TRUE(result.error.contains(QLatin1String(c.reason)))
            << c.file.toStdString() << ": " << result.error.toStdString();
    }
    QFile::setPermissions(path("closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A small JPEG written by Qt whose frame is made to declare another size: a picture bomb of a
// few hundred bytes when progressive.
QByteArray jpegDeclaring(bool progressive, quint16 width, quint16 height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(QImage(16, 16, QImage::Format_RGB32)))
        return {};
    const char frameMarker = progressive ? '\xc2' : '\xc0';
    const qsizetype frame = bytes.indexOf(QByteArray("\xff", 1) + frameMarker);
    if (frame < 0)
        return {};
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width);
    return bytes;
}

// Loads file in a child process that may map only extraMiB more than it has at the start, and
// gives back what the load said, "loaded WxH" or its reason: a decoder that asks for more fails or
// dies there, not in the tests' own process.
std::string loadUnderMemoryLimit(const QString& file, PixelSize screen, long extraMiB)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = rlim_t(pages) * ::sysconf(_SC_PAGESIZE) + (rlim_t(extraMiB) << 20);
        const rlimit bound { limit, limit };
        ::setrlimit(RLIMIT_AS, &bound);
        const PictureLoadResult result
            = PictureLoader::load(file, screen, FitMode::ShrinkLargerThanScreen);
        const QByteArray said = result.loaded() ? QStringLiteral("loaded %1x%2")
                                                      .arg(result.image.width())
                                                      .arg(result.image.height())
                                                      .toUtf8()
                                                : result.error.toUtf8();
        if (::write(channel[1], said.constData(), said.size()) < 0)
            ::_exit(2);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string said;
    char chunk[256];
    for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) > 0;)
        said.append(chunk, std::size_t(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "died with signal " + std::to_string(WTERMSIG(status));
    return said;
}

TEST_F(PictureLoaderTest, RefusesAProgressiveJpegWhoseDecodingWouldNotFit)
{
    // Progressive, libjpeg would keep the coefficients of 3.6 and 0.4 gigapixels before the
    // first row; baseline, it decodes at an eighth of the size on a side.
    const struct {
        const char* name;
        bool progressive;
        quint16 side;
        const char* said;
    } cases[] = {
        { "bomb.jpg", true, 60000, "too large (60000 x 60000 pixels)" },
        { "smaller-bomb.jpg", true, 20000, "too large (20000 x 20000 pixels)" },
        { "baseline.jpg", false, 20000, "loaded 800x800" },
        { "small-progressive.jpg", true, 4000, "loaded 800x800" },
    };
    for (const auto& c : cases) {
        QFile file(path(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = jpegDeclaring(c.progressive, c.side, c.side);
        ASSERT_FALSE(bytes.isEmpty());
        file.write(bytes);
        file.close();
        // The most a run of one window would let the reading take, and some room besides.
        const std::string said = loadUnderMemoryLimit(
            path(c.name), { 800, 800 }, long(RunMemoryBudget().windowBytes() >> 20) + 64);
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
    }
}

TEST_F(PictureLoaderTest, ShrinksEveryFormatWhileItsDecodingFits)
{
    // 2000 x 1500 pictures, shown at most 400 x 300. Decoded whole, a PNG, TIFF or WebP takes
    // 12 MB at 4 bytes a pixel, a 16-bit PNG 24 MB; a baseline JPEG is decoded at a quarter of the
    // size on a side, a progressive one keeps its coefficients of 2 bytes a sample first.
    QImage picture = sample().scaled(2000, 1500);
    ASSERT_TRUE(picture.save(path("photo.png")));
    ASSERT_TRUE(picture.save(path("photo.tiff")));
    ASSERT_TRUE(picture.save(path("photo.webp"), "webp", 90));
    ASSERT_TRUE(picture.save(path("photo.jpg"), "jpeg", 90));
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGBA64).save(path("deep.png")));
    QImageWriter progressive(path("progressive.jpg"), "jpeg");
    progressive.setProgressiveScanWrite(true);
    ASSERT_TRUE(progressive.write(picture));

    constexpr std::int64_t MiB = 1 << 20;
    const struct {
        const char* name;
        std::int64_t budget;
        bool shown;
    } cases[] = {
        { "photo.png", 16 * MiB, true },
        { "photo.png", 10 * MiB, false },
        { "photo.tiff", 16 * MiB, true },
        { "photo.tiff", 10 * MiB, false },
        { "photo.webp", 16 * MiB, true },
        { "photo.webp", 10 * MiB, false },
        { "deep.png", 28 * MiB, true },
        { "deep.png", 20 * MiB, false },
        { "photo.jpg", 4 * MiB, true },
        { "progressive.jpg", 32 * MiB, true },
        { "progressive.jpg", 8 * MiB, false },
    };
    for (const auto& c : cases) {
        const PictureLoadResult result = PictureLoader::load(path(c.name), { 400, 400 },
            FitMode::ShrinkLargerThanScreen, PictureBudget { PictureFit::MaxPixels, c.budget });
        EXPECT_EQ(result.loaded(), c.shown)
            << c.name << " in " << c.budget / MiB << " MiB: " << result.error.toStdString();
        if (c.shown) {
            EXPECT_EQ(result.image.size(), QSize(400, 300)) << c.name;
            EXPECT_GT(qRed(result.image.pixel(0, 299)), 200) << c.name;
            EXPECT_GT(qBlue(result.image.pixel(399, 0)), 200) << c.name;
        } else {
            EXPECT_TRUE(result.error.startsWith(QLatin1String("too large (2000 x 1500 pixels)")))
                << c.name << ": " << result.error.toStdString();
        }
    }
}

TEST_F(PictureLoaderTest, FindsAListedPictureWhosePathIsNotUtf8)
{
    // A folder named in Latin-1 ("Café"), as the picture list names it, byte for byte.
    const QByteArray folderBytes = QFile::encodeName(folder.path()) + "/Caf\xE9";
    ASSERT_EQ(::mkdir(folderBytes.constData(), 0700), 0);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sample().save(&buffer, "png"));
    const int file = ::open((folderBytes + "/sample.png").constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, png.constData(), png.size()), png.size());
    ::close(file);

    const std::vector<std::string> entries
        = PictureListFile::parse("\"" + folderBytes.toStdString() + "/sample.png\"\r\n");
    ASSERT_EQ(entries.size(), 1U);
    ImageDecoder decoder([](const QString& file, PixelSize, FitMode,
                             PictureBudget) { return PictureLoader::load(file); },
        { 800, 800 }, FitMode::ShrinkLargerThanScreen, {}, Qt::black, 1.0);
    const std::optional<std::string> problem = decoder.decode(entries.front());
    ASSERT_FALSE(problem) << *problem;
    EXPECT_EQ(decoder.takePicture()->size(), (PixelSize { 6, 4 }));
}

// Icons and thumbnails are judged by the size their header declares, before anything is decoded:
// a file whose data is cut off after its header is left out as small, not refused as unreadable.
TEST_F(PictureLoaderTest, LeavesOutPicturesBelowTheMinimumSizeByTheirHeader)
{
    const auto save = [this](const char* name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(path(name)));
    };
    save("199.png", { 199, 199 });
    save("200.png", { 200, 200 });
    save("wide.jpg", { 640, 199 });
    QFile headerOnly(path("header-only.png"));
    ASSERT_TRUE(headerOnly.open(QIODevice::WriteOnly));
    headerOnly.write(pngStart(199, 199));
    headerOnly.close();

    const struct {
        const char* name;
        int minimum;
        bool left; // out as too small
        bool loaded;
    } cases[] = {
        { "199.png", 200, true, false },
        { "200.png", 200, false, true },
        { "wide.jpg", 200, true, false },
        { "header-only.png", 200, true, false },
        // 0 switches the rule off.
        { "199.png", 0, false, true },
        { "wide.jpg", 0, false, true },
        { "header-only.png", 0, false, false },
    };
    for (const auto& c : cases) {
        PictureBudget budget;
        budget.minimumSide = c.minimum;
        const PictureLoadResult result = PictureLoader::load(
            path(c.name), { 800, 600 }, FitMode::ShrinkLargerThanScreen, budget);
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.minimum));
        EXPECT_EQ(result.belowMinimumSize, c.left) << result.error.toStdString();
        EXPECT_EQ(result.loaded(), c.loaded) << result.error.toStdString();
        EXPECT_EQ(result.image.isNull(), !c.loaded);

        // The cycle hears of it as a quiet refusal.
        ImageDecoder decoder(&PictureLoader::load, { 800, 600 }, FitMode::ShrinkLargerThanScreen,
            {}, Qt::black, 1.0);
        decoder.setMinimumSide(c.minimum);
        EXPECT_EQ(decoder.decode(path(c.name).toStdString()).has_value(), !c.loaded);
        EXPECT_EQ(decoder.refusedQuietly(), c.left);
    }
}

TEST(BuiltInPictureTest, IsAPictureToShow)
{
    EXPECT_FALSE(BuiltInPicture::image().isNull());
}

// HEIC and AVIF pictures, made by Debian's encoders from a PNG the test writes.
class HeifPictureTest : public PictureLoaderTest {
protected:
    // A 60 x 40 picture: a red left half and a blue right half, with a green 10 x 10 square in
    // its top left corner, so that a turn or a mirror shows.
    static QImage marked()
    {
        QImage image = sample().scaled(60, 40);
        QPainter(&image).fillRect(0, 0, 10, 10, Qt::green);
        return image;
    }

    // Runs an encoder; empty when it made its file, else what it said.
    static QString encode(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0)
            return program + QStringLiteral(" failed: ")
                + QString::fromLocal8Bit(process.readAll());
        return {};
    }

    void SetUp() override
    {
        for (const char* program : { "heif-enc", "avifenc" }) {
            if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
                GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh test)";
        }
    }

    // The picture as a lossless HEIC (heif-enc), a lossless AVIF (avifenc) and an AVIF that
    // heif-enc made with its AV1 encoder; the names of the files.
    QStringList encodeEverywhere(const QImage& picture, const QString& stem)
    {
        const QString png = folder.filePath(stem + QStringLiteral(".png"));
        EXPECT_TRUE(picture.save(png));
        const QString heic = folder.filePath(stem + QStringLiteral(".heic"));
        const QString avif = folder.filePath(stem + QStringLiteral(".avif"));
        const QString heifAvif = folder.filePath(stem + QStringLiteral("-heif-enc.avif"));
        for (const QString& problem : {
                 encode(QStringLiteral("heif-enc"),
                     { QStringLiteral("-L"), QStringLiteral("-p"), QStringLiteral("chroma=444"),
                         QStringLiteral("-o"), heic, png }),
                 encode(QStringLiteral("avifenc"),
                     { QStringLiteral("-l"), QStringLiteral("-s"), QStringLiteral("10"), png,
                         avif }),
                 encode(QStringLiteral("heif-enc"),
                     { QStringLiteral("-A"), QStringLiteral("-q"), QStringLiteral("90"),
                         QStringLiteral("-o"), heifAvif, png }),
             })
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return { heic, avif, heifAvif };
    }
};

// Whether a pixel is near a colour, as lossy coding leaves it.
::testing::AssertionResult near(QRgb pixel, QColor expected)
{
    const int distance = std::abs(qRed(pixel) - expected.red())
        + std::abs(qGreen(pixel) - expected.green()) + std::abs(qBlue(pixel) - expected.blue());
    if (distance <= 60)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << QColor(pixel).name().toStdString()
                                         << " is not near " << expected.name().toStdString();
}

TEST_F(HeifPictureTest, ReadsHeicAndAvifWithTheirSizeAndColours)
{
    for (const QString& file : encodeEverywhere(marked(), QStringLiteral("marked"))) {
        const std::string name = QFileInfo(file).fileName().toStdString();
        const PictureLoadResult natural = PictureLoader::load(file);
        ASSERT_TRUE(natural.loaded()) << name << ": " << natural.error.toStdString();
        EXPECT_EQ(natural.image.size(), QSize(60, 40)) << name;
        EXPECT_TRUE(near(natural.image.pixel(2, 2), Qt::green)) << name;
        EXPECT_TRUE(near(natural.image.pixel(5, 35), Qt::red)) << name;
        EXPECT_TRUE(near(natural.image.pixel(55, 5), Qt::blue)) << name;
        EXPECT_EQ(qAlpha(natural.image.pixel(55, 5)), 255) << name;

        // Shrunk to a screen of 30 x 30: 30 x 20, the colours where they were.
        const PictureLoadResult shrunk
            = PictureLoader::load(file, { 30, 30 }, FitMode::ShrinkLargerThanScreen);
        ASSERT_TRUE(shrunk.loaded()) << name << ": " << shrunk.error.toStdString();
        EXPECT_EQ(shrunk.image.size(), QSize(30, 20)) << name;
        EXPECT_TRUE(near(shrunk.image.pixel(1, 1), Qt::green)) << name;
        EXPECT_TRUE(near(shrunk.image.pixel(3, 17), Qt::red)) << name;
        EXPECT_TRUE(near(shrunk.image.pixel(27, 3), Qt::blue)) << name;
        EXPECT_EQ(shrunk.placement.scaled, (PixelSize { 30, 20 })) << name;
    }
}

// An EXIF block, big-endian, holding one tag: the orientation.
QByteArray exifWithOrientation(quint16 orientation)
{
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8);
    tiff += QByteArray("\x00\x01", 2); // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8); // Orientation, SHORT, one
    tiff += char(orientation >> 8);
    tiff += char(orientation & 0xff);
    tiff += QByteArray(2, 0);
    tiff += QByteArray(4, 0); // no next directory
    return tiff;
}

TEST_F(HeifPictureTest, TurnsAsItsBoxesSayAndOnlyOnce)
{
    // The marked picture (green square top left, red on the left) turned a quarter anticlockwise
    // by its irot box is 40 x 60 with the square at the bottom left and red along the bottom; a
    // phone writes the same turn in EXIF too (orientation 8), which must not turn it again. The
    // imir box mirrors it left to right: the square top right.
    const QString png = path("marked.png");
    ASSERT_TRUE(marked().save(png));
    const QString exif = path("turned.exif");
    {
        QFile file(exif);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(exifWithOrientation(8));
    }
    const struct {
        const char* name;
        QStringList options;
        QSize size;
        QPoint green, red, blue;
    } cases[] = {
        { "turned.avif", { "--irot", "1" }, { 40, 60 }, { 2, 57 }, { 35, 55 }, { 5, 5 } },
        { "turned-exif.avif", { "--irot", "1", "--exif", exif }, { 40, 60 }, { 2, 57 }, { 35, 55 },
            { 5, 5 } },
        { "mirrored.avif", { "--imir", "1" }, { 60, 40 }, { 57, 2 }, { 55, 35 }, { 5, 5 } },
    };
    for (const auto& c : cases) {
        const QString file = path(c.name);
        const QString problem = encode(QStringLiteral("avifenc"),
            QStringList { QStringLiteral("-l"), QStringLiteral("-s"), QStringLiteral("10") }
                + c.options + QStringList { png, file });
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        const PictureLoadResult result = PictureLoader::load(file);
        ASSERT_TRUE(result.loaded()) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(result.image.size(), c.size) << c.name;
        EXPECT_TRUE(near(result.image.pixel(c.green), Qt::green)) << c.name;
        EXPECT_TRUE(near(result.image.pixel(c.red), Qt::red)) << c.name;
        EXPECT_TRUE(near(result.image.pixel(c.blue), Qt::blue)) << c.name;
    }
}

// The file with the size its primary picture's ispe box declares replaced, its coded data left
// as they were. The primary picture's box is the last: heif-enc makes a grid of one tile, whose
// own box comes first.
QByteArray declaringSize(QByteArray heif, quint32 width, quint32 height)
{
    const qsizetype box = heif.lastIndexOf("ispe");
    if (box < 0)
        return {};
    // The box's version and flags, then the width and the height, big-endian.
    for (int i = 0; i < 4; ++i) {
        heif[box + 8 + i] = char(width >> (24 - 8 * i));
        heif[box + 12 + i] = char(height >> (24 - 8 * i));
    }
    return heif;
}

TEST_F(HeifPictureTest, RefusesWhatWouldNotFitBeforeDecoding)
{
    // Declared at 0.6 gigapixels, the picture would take gigabytes to decode: it is refused
    // within what a run of one window may spend, with the size its file declares.
    for (const QString& small : encodeEverywhere(marked(), QStringLiteral("small"))) {
        QFile file(small);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bomb = declaringSize(file.readAll(), 30000, 20000);
        ASSERT_FALSE(bomb.isEmpty());
        const QString name = QStringLiteral("bomb-") + QFileInfo(small).fileName();
        QFile written(folder.filePath(name));
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(bomb);
        written.close();
        const std::string said = loadUnderMemoryLimit(
            written.fileName(), { 800, 800 }, long(RunMemoryBudget().windowBytes() >> 20) + 64);
        EXPECT_NE(said.find("too large (30000 x 20000 pixels)"), std::string::npos)
            << name.toStdString() << ": " << said;
    }

    // A real picture of 2000 x 1500 shown at most 400 x 300: decoded whole, 10 bytes a pixel.
    constexpr std::int64_t MiB = 1 << 20;
    for (const QString& file :
        encodeEverywhere(sample().scaled(2000, 1500), QStringLiteral("photo"))) {
        const std::string name = QFileInfo(file).fileName().toStdString();
        const PictureLoadResult refused = PictureLoader::load(file, { 400, 400 },
            FitMode::ShrinkLargerThanScreen, PictureBudget { PictureFit::MaxPixels, 20 * MiB });
        EXPECT_TRUE(refused.error.startsWith(QLatin1String("too large (2000 x 1500 pixels)")))
            << name << ": " << refused.error.toStdString();
        const PictureLoadResult shown = PictureLoader::load(file, { 400, 400 },
            FitMode::ShrinkLargerThanScreen, PictureBudget { PictureFit::MaxPixels, 40 * MiB });
        ASSERT_TRUE(shown.loaded()) << name << ": " << shown.error.toStdString();
        EXPECT_EQ(shown.image.size(), QSize(400, 300)) << name;
    }
}

TEST_F(HeifPictureTest, TheWalkAndTheFilterOfferThem)
{
    const QStringList filters = PictureFormats::nameFilters();
    for (const char* pattern : { "*.avif", "*.heic", "*.heif" })
        EXPECT_TRUE(filters.contains(QLatin1String(pattern))) << pattern;

    // The run's walk, over the same formats: every case of the names, and no other file.
    QDir(folder.path()).mkdir(QStringLiteral("phone"));
    for (const char* name : { "phone/IMG_0001.HEIC", "phone/a.heif", "phone/b.avif", "phone/c.mp4",
             "phone/d.heic.txt" }) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    std::vector<std::string> extensions;
    for (const QString& extension : PictureFormats::extensions())
        extensions.push_back(extension.toStdString());
    const PictureFolders::Result walked
        = PictureFolders(extensions).walk(QFile::encodeName(path("phone")).toStdString());
    std::vector<std::string> names;
    for (const std::filesystem::path& picture : walked.pictures)
        names.push_back(picture.filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "IMG_0001.HEIC", "a.heif", "b.avif" }));
}

TEST_F(HeifPictureTest, ABrokenFileSaysWhy)
{
    // A file type box and nothing else: libheif's reason, not a crash or "not a picture".
    QFile file(path("cut.heic"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x00\x00\x00\x18"
                          "ftypheic\x00\x00\x00\x00"
                          "mif1heic",
        24));
    file.close();
    const PictureLoadResult result = PictureLoader::load(path("cut.heic"));
    EXPECT_TRUE(result.error.startsWith(QLatin1String("unreadable (")))
        << result.error.toStdString();
}

} // namespace
} // namespace canvasfall
