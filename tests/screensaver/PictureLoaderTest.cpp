#include "platform/qt/screensaver/PictureLoader.h"

#include "platform/qt/screensaver/BuiltInPicture.h"
#include "platform/qt/screensaver/ImageDecoder.h"
#include "store/PictureListFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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

TEST_F(PictureLoaderTest, HonoursTheCameraOrientation)
{
    // A JPEG whose orientation tag says "turned 90 degrees clockwise": shown 4 wide, 6 high.
    QImageWriter writer(path("turned.jpg"), "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(sample()));
    const PictureLoadResult result = PictureLoader::load(path("turned.jpg"));
    ASSERT_TRUE(result.loaded());
    EXPECT_EQ(result.image.size(), QSize(4, 6));
}

TEST_F(PictureLoaderTest, SaysWhyAFileCannotBeShown)
{
    QFile(path("empty.jpg")).open(QIODevice::WriteOnly);
    QFile text(path("text.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all\n");
    text.close();
    ASSERT_TRUE(
        QImage(PictureLoader::MaximumSide + 1, 1, QImage::Format_Mono).save(path("wide.png")));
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
        { path("wide.png/inside.jpg"), "no such file" },
        { folder.path(), "folder" },
        { path("empty.jpg"), "not a picture" },
        { path("text.jpg"), "not a picture" },
        { path("wide.png"), "too large" },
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
    ImageDecoder decoder(&PictureLoader::load);
    const std::optional<std::string> problem = decoder.decode(entries.front());
    ASSERT_FALSE(problem) << *problem;
    EXPECT_EQ(decoder.takeImage().size(), QSize(6, 4));
}

TEST(BuiltInPictureTest, IsAPictureToShow)
{
    EXPECT_FALSE(BuiltInPicture::image().isNull());
}

} // namespace
} // namespace canvasfall
