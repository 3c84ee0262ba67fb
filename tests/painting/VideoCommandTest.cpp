// canvasfall-render --video end to end: the video decoded again by FFmpeg's own programs and
// compared with the painting's frames and its final picture.

#include "PaintingFixtures.h"
#include "RenderCommandRunner.h"
#include "platform/qt/painting/PictureFromImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

using testing::imageOf;
using testing::runRender;
using testing::RunResult;

// What ffprobe says of a video's first stream.
struct ProbedVideo {
    QString container;
    QString codec;
    QString pixelFormat;
    QSize size;
    long long frames = -1;
};

// Fixture for the --video tests. SetUp finds ffprobe and ffmpeg on the search path, and skips the
// test when the build has no video support or either tool is missing. The helpers save input
// pictures into a temporary folder that lives as long as the test. They count the frames that a
// --frames run writes, and read back a video's container, codec, pixel format, size, frame count
// and last frame.
class VideoCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
        m_ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
#if !CANVASFALL_VIDEO
        // A build without video support skips every test of the fixture, whatever tools are
        // installed.
        GTEST_SKIP() << "this build has no video support (FFmpeg's libraries were not found)";
#endif
        if (m_ffprobe.isEmpty() || m_ffmpeg.isEmpty())
            GTEST_SKIP() << "ffprobe and ffmpeg (Debian package ffmpeg) are needed to decode "
                            "the videos";
        // Every picture, frame and video of one test goes into this folder.
        ASSERT_TRUE(m_folder.isValid());
    }

    QString path(const QString& name) const
    {
        return m_folder.filePath(name);
    }

    QString savedPicture(const Picture& picture, const QString& name) const
    {
        const QString file = path(name);
        EXPECT_TRUE(imageOf(picture).save(file));
        return file;
    }

    // -count_frames makes ffprobe decode the whole stream, so nb_read_frames is the number of
    // frames actually read. The JSON reports that count as a string, so it is converted with
    // toLongLong.
    ProbedVideo probe(const QString& video) const
    {
        QProcess process;
        process.start(m_ffprobe,
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                QStringLiteral("-show_entries"),
                QStringLiteral("stream=codec_name,pix_fmt,width,height,nb_read_frames:format="
                               "format_name"),
                QStringLiteral("-of"), QStringLiteral("json"), video });
        EXPECT_TRUE(process.waitForFinished(60000));
        const QJsonObject report
            = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        // Only the first video stream was requested, through -select_streams v:0, so the array's
        // first element is that stream.
        const QJsonObject stream = report[QStringLiteral("streams")].toArray().first().toObject();
        return { report[QStringLiteral("format")][QStringLiteral("format_name")].toString(),
            stream[QStringLiteral("codec_name")].toString(),
            stream[QStringLiteral("pix_fmt")].toString(),
            QSize(
                stream[QStringLiteral("width")].toInt(), stream[QStringLiteral("height")].toInt()),
            stream[QStringLiteral("nb_read_frames")].toString().toLongLong() };
    }

    // The video's last frame, decoded to RGB by ffmpeg.
    QImage lastFrame(const QString& video, QSize size) const
    {
        // ffmpeg writes every decoded frame as raw RGB24 to standard output. The last frame is the
        // final frameBytes of that output.
        QProcess process;
        process.start(m_ffmpeg,
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), video,
                QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                QStringLiteral("rgb24"), QStringLiteral("-") });
        EXPECT_TRUE(process.waitForFinished(60000));
        const QByteArray decoded = process.readAllStandardOutput();
        // Each frame takes width × height × 3 bytes; a 48 × 32 video gives 4608 bytes a frame.
        const qsizetype frameBytes = qsizetype { size.width() } * size.height() * 3;
        // An output that is too short, or not a whole number of frames, means the given size does
        // not match what was decoded, so no frame can be cut out.
        if (decoded.size() < frameBytes || decoded.size() % frameBytes != 0) {
            ADD_FAILURE() << "ffmpeg decoded " << decoded.size() << " bytes of "
                          << video.toStdString();
            return {};
        }
        // This QImage only points into decoded, which is freed on return. convertToFormat builds a
        // new image that owns its pixels, and that is what the caller receives.
        QImage frame(
            reinterpret_cast<const uchar*>(decoded.constData() + decoded.size() - frameBytes),
            size.width(), size.height(), size.width() * 3, QImage::Format_RGB888);
        return frame.convertToFormat(QImage::Format_RGB32);
    }

    // How many PNG frames --frames writes for the same painting.
    long long paintedFrames(const QStringList& painting, const QString& picture) const
    {
        // The folder is emptied first, so frames left by an earlier call in the same test are not
        // counted.
        const QString frames = path(QStringLiteral("frames"));
        QDir(frames).removeRecursively();
        const RunResult result
            = runRender(painting + QStringList { QStringLiteral("--frames"), frames, picture });
        EXPECT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
        return QDir(frames).entryList({ QStringLiteral("frame-*.png") }, QDir::Files).size();
    }

private:
    QTemporaryDir m_folder;
    QString m_ffprobe;
    QString m_ffmpeg;
};

// The largest difference of a colour channel over the pixels of expected, and the mean one.
struct Difference {
    int largest = 0;
    double mean = 0;
};

// The loops run over expected's size, so video must be at least that large. In a padded video the
// extra column and row are ignored.
Difference differenceOf(const QImage& video, const QImage& expected)
{
    Difference difference;
    long long total = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = video.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            for (const int channel : { std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)) }) {
                difference.largest = std::max(difference.largest, channel);
                total += channel;
            }
        }
    }
    // The mean is taken over every channel of every pixel; a 48 × 32 picture gives 4608 values.
    difference.mean = static_cast<double>(total) / (3.0 * expected.width() * expected.height());
    return difference;
}

// What a 4:2:0 video at the shareable settings may change of a soft gradient, in values of a
// channel: measured 2.1 on average and 12 at most in the worst of WebM and MP4, where a frame
// of the unfinished painting or channels in the wrong order differ by a hundred.
constexpr double ShareableMeanDifference = 3.0;
// Twice the largest difference measured, and still far below the hundred that a wrong frame or
// swapped channels produce.
constexpr int ShareableLargestDifference = 24;

// A picture of soft gradients, where 4:2:0 colour loses little, unlike noise; its blue stands
// far from its red and green, so that channels in the wrong order show.
Picture gradientPicture(int width, int height)
{
    // Red rises from 40 towards 120 across the picture and green from 60 towards 120 down it,
    // using integer division. Blue stays at 200.
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(composeColor(40 + 80 * x / width, 60 + 60 * y / height, 200));
    }
    return picture;
}

// Paints noise into lossless videos and a gradient into 4:2:0 ones, in each container. Checks what
// ffprobe reports, compares the frame count with a --frames run of the same painting plus the
// hold, and compares the last frame with the --out picture.
TEST_F(VideoCommand, ContainerCodecFramesAndLastFrameAreAsAsked)
{
    // Speed 1 waits 2.4 ms a wave: a small picture still takes several frames at 20 fps.
    const QStringList painting { QStringLiteral("--speed"), QStringLiteral("1"),
        QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--fps"),
        QStringLiteral("20") };
    const Picture noise = testing::randomPicture(24, 16, 8);
    const Picture gradient = gradientPicture(48, 32);
    const QString noisePath = savedPicture(noise, QStringLiteral("noise.png"));
    const QString gradientPath = savedPicture(gradient, QStringLiteral("gradient.png"));
    // The same speed, seed and fps make the --frames run paint the same frames the video runs
    // paint, so its count is the video's count before the hold.
    const long long noiseFrames = paintedFrames(painting, noisePath);
    const long long gradientFrames = paintedFrames(painting, gradientPath);
    ASSERT_GE(noiseFrames, 3);

    const struct {
        const char* file;
        bool lossless;
        const char* container; // part of ffprobe's format_name
        const char* codec;
        const char* pixelFormat;
    } cases[] = {
        // Lossless videos are RGB and decode exactly; on noise any loss would show.
        { "painting.webm", true, "webm", "vp9", "gbrp" },
        { "painting.mp4", true, "mp4", "h264", "gbrp" },
        { "painting.mkv", true, "matroska", "h264", "gbrp" },
        { "PAINTING.WEBM", false, "webm", "vp9", "yuv420p" },
        { "painting.mp4", false, "mp4", "h264", "yuv420p" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.file << (c.lossless ? " lossless" : ""));
        // The upper-case name checks that the extension selects the container whatever its case.
        const QString video = path(QString::fromLatin1(c.file));
        const QString out = path(QStringLiteral("final.png"));
        // Noise goes only to the lossless cases, which must match exactly. A 4:2:0 encoding of
        // noise would exceed the shareable limits.
        const QString& picture = c.lossless ? noisePath : gradientPath;
        QStringList arguments = painting
            + QStringList { QStringLiteral("--hold"), QStringLiteral("1.5"),
                  QStringLiteral("--video"), video, QStringLiteral("--out"), out, picture };
        if (c.lossless)
            arguments.prepend(QStringLiteral("--lossless"));
        const RunResult result = runRender(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
        // Not a terminal: no progress line, and nothing else to say for an even size.
        EXPECT_EQ(result.errorOutput, QString());

        const ProbedVideo probed = probe(video);
        EXPECT_TRUE(probed.container.contains(QLatin1String(c.container)))
            << probed.container.toStdString();
        EXPECT_EQ(probed.codec, QLatin1String(c.codec));
        EXPECT_EQ(probed.pixelFormat, QLatin1String(c.pixelFormat));
        // The --out picture is what the last frame is compared with. Both sides of these pictures
        // are even, so its size is also the video's size.
        const QImage expected(out);
        EXPECT_EQ(probed.size, expected.size());
        // 1.5 s of the finished picture at 20 fps.
        EXPECT_EQ(probed.frames, (c.lossless ? noiseFrames : gradientFrames) + 30);

        const QImage last = lastFrame(video, probed.size);
        ASSERT_FALSE(last.isNull());
        const Difference difference = differenceOf(last, expected);
        if (c.lossless) {
            EXPECT_EQ(pictureFromImage(last).pixels, noise.pixels);
        } else {
            EXPECT_LE(difference.mean, ShareableMeanDifference);
            EXPECT_LE(difference.largest, ShareableLargestDifference);
        }
        // painting.mp4 appears twice, so each video is removed before the next case writes its
        // own.
        QFile::remove(video);
    }
}

// For a 41 × 27 picture, a 4:2:0 video rounds each side up to the next even number, 42 × 28, and
// the program reports that size on standard error. A lossless RGB video keeps 41 × 27 and reports
// no size.
TEST_F(VideoCommand, OddSidesArePaddedForFourTwoZeroAndKeptWhenLossless)
{
    const Picture picture = gradientPicture(41, 27);
    const QString picturePath = savedPicture(picture, QStringLiteral("odd.png"));
    const struct {
        bool lossless;
        QSize size;
    } cases[] = { { false, { 42, 28 } }, { true, { 41, 27 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lossless ? "lossless" : "4:2:0");
        const QString video = path(QStringLiteral("odd.mp4"));
        QStringList arguments { QStringLiteral("--video"), video, picturePath };
        if (c.lossless)
            arguments.prepend(QStringLiteral("--lossless"));
        const RunResult result = runRender(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
        EXPECT_EQ(result.errorOutput.contains(QStringLiteral("42x28")), !c.lossless)
            << result.errorOutput.toStdString();

        const ProbedVideo probed = probe(video);
        ASSERT_EQ(probed.size, c.size);
        const QImage last = lastFrame(video, probed.size);
        ASSERT_FALSE(last.isNull());
        const QImage expected = imageOf(picture);
        // Over the picture's 41 × 27 pixels, a lossless video must match exactly (mean 0), and a
        // 4:2:0 video must stay within the shareable mean.
        EXPECT_LE(differenceOf(last, expected).mean, c.lossless ? 0.0 : ShareableMeanDifference);
        // The added column and row repeat the last ones, so no dark edge appears.
        if (!c.lossless) {
            // Video column 41 is compared with picture column 40, and video row 27 with picture
            // row 26. Padding that repeats the edge stays close. Black padding would sit far
            // outside the limit, since blue is 200 throughout.
            EXPECT_LE(differenceOf(last.copy(41, 0, 1, 27), expected.copy(40, 0, 1, 27)).largest,
                ShareableLargestDifference);
            EXPECT_LE(differenceOf(last.copy(0, 27, 41, 1), expected.copy(0, 26, 41, 1)).largest,
                ShareableLargestDifference);
        }
    }
}

// An 80 × 40 picture fitted to a 40 × 30 screen shrinks to 40 × 20, and the video takes that size,
// not the picture's.
TEST_F(VideoCommand, FitShrinksTheVideoWithThePicture)
{
    const QString picturePath = savedPicture(gradientPicture(80, 40), QStringLiteral("wide.png"));
    const QString video = path(QStringLiteral("fit.webm"));
    const RunResult result = runRender({ QStringLiteral("--fit"), QStringLiteral("--screen"),
        QStringLiteral("40x30"), QStringLiteral("--video"), video, picturePath });
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
    EXPECT_EQ(probe(video).size, QSize(40, 20));
}

// Each case must end with its exit code and print one line that starts with the program's name and
// contains the expected words. Code 2 marks refused options: an unknown or missing extension, an
// empty --video, --lossless or --hold without --video, and a negative or NaN hold. Code 1 marks a
// file that cannot be written, reported with the system's error text.
TEST_F(VideoCommand, RefusesWhatItCannotWriteWithOneLineAndLeavesNothing)
{
    const QString picturePath = savedPicture(gradientPicture(8, 6), QStringLiteral("small.png"));
    const QString folder = path(QStringLiteral("folder.webm"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString plainFile = path(QStringLiteral("file"));
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A disk that fills up while the video is written, or when its end is.
    for (const char* name : { "full.webm", "full.mp4" })
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path(QString::fromLatin1(name))));

    // An unsupported extension, or none at all, is refused with a message that names an accepted
    // one: .webm (VP9) or .mp4 (H.264).
    const struct {
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        { { QStringLiteral("--video"), path(QStringLiteral("painting.avi")) }, 2, ".webm (VP9)" },
        { { QStringLiteral("--video"), path(QStringLiteral("painting")) }, 2, ".mp4 (H.264)" },
        { { QStringLiteral("--video"), QString() }, 2, "--video" },
        { { QStringLiteral("--lossless"), QStringLiteral("--out"), path(QStringLiteral("o.png")) },
            2, "--lossless" },
        { { QStringLiteral("--hold"), QStringLiteral("2"), QStringLiteral("--out"),
              path(QStringLiteral("o.png")) },
            2, "--hold" },
        { { QStringLiteral("--hold"), QStringLiteral("-1"), QStringLiteral("--video"),
              path(QStringLiteral("v.webm")) },
            2, "--hold" },
        { { QStringLiteral("--hold"), QStringLiteral("nan"), QStringLiteral("--video"),
              path(QStringLiteral("v.webm")) },
            2, "--hold" },
        { { QStringLiteral("--video"), path(QStringLiteral("missing/v.mp4")) }, 1,
            "No such file or directory" },
        { { QStringLiteral("--video"), folder }, 1, "Is a directory" },
        { { QStringLiteral("--video"), plainFile + QStringLiteral("/v.webm") }, 1,
            "Not a directory" },
        { { QStringLiteral("--video"), path(QStringLiteral("full.webm")) }, 1,
            "No space left on device" },
        { { QStringLiteral("--video"), path(QStringLiteral("full.mp4")) }, 1,
            "No space left on device" },
    };
    // Every case appends the same 8 × 6 picture, so only the options differ between runs.
    for (const auto& c : cases) {
        const QStringList arguments = c.arguments + QStringList { picturePath };
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const RunResult result = runRender(arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.errorOutput.startsWith(QStringLiteral("canvasfall-render: ")));
        EXPECT_EQ(result.errorOutput.count('\n'), 1) << result.errorOutput.toStdString();
        EXPECT_TRUE(result.errorOutput.contains(QLatin1String(c.says)))
            << result.errorOutput.toStdString();
    }
    // No half-written video is left, and the device behind a link is never removed.
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files | QDir::NoSymLinks),
        QStringList({ QStringLiteral("file"), QStringLiteral("small.png") }));
    // The listing leaves out symbolic links and folders, so only the plain file and the input
    // picture may remain. Any half-written video would show up here.
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
}

// Runs the render under script so that it gets a pseudo-terminal. Expects one progress line,
// rewritten from frame 0 up to the total, with a single line end. The same render through a pipe
// must print nothing.
TEST_F(VideoCommand, ShowsItsProgressOnATerminalOnly)
{
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        GTEST_SKIP() << "script (Debian package bsdutils) is needed for a pseudo-terminal";
    const QString picturePath = savedPicture(gradientPicture(24, 16), QStringLiteral("p.png"));
    const QString video = path(QStringLiteral("progress.webm"));
    const QStringList arguments { QStringLiteral("--speed"), QStringLiteral("1"),
        QStringLiteral("--fps"), QStringLiteral("20"), QStringLiteral("--hold"),
        QStringLiteral("1"), QStringLiteral("--video"), video, picturePath };
    // The first four arguments are the speed and the fps. The painting's frames plus 20 held
    // frames (1 s at 20 fps) make the total the progress line must show.
    const long long frames = paintedFrames(arguments.mid(0, 4), picturePath) + 20;

    // script gives the program a pseudo-terminal for its output and copies what it shows.
    QStringList quoted { QStringLiteral(CANVASFALL_RENDER_PATH) };
    quoted += arguments;
    // script -c passes a single command line to a shell, so each argument is wrapped in single
    // quotes.
    for (QString& argument : quoted)
        argument = QLatin1Char('\'') + argument + QLatin1Char('\'');
    QProcess terminal;
    // -q keeps script's own messages out and -e returns the child's exit code. The typescript goes
    // to /dev/null, because what the terminal showed is read from script's standard output.
    terminal.start(script,
        { QStringLiteral("-qec"), quoted.join(QLatin1Char(' ')), QStringLiteral("/dev/null") });
    ASSERT_TRUE(terminal.waitForFinished(60000));
    ASSERT_EQ(terminal.exitCode(), 0) << terminal.readAllStandardError().toStdString();
    const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
    const QString total = QString::number(frames);
    EXPECT_TRUE(
        shown.startsWith(QStringLiteral("\rcanvasfall-render: 0% (frame 0 of %1)").arg(total)))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(
        QStringLiteral("\rcanvasfall-render: 100% (frame %1 of %1), done in ").arg(total)))
        << shown.toStdString();
    // One line, rewritten in place, ended once (a terminal shows the end as CR LF).
    EXPECT_EQ(shown.count('\n'), 1) << shown.toStdString();
    // The video made under the terminal has exactly the frames counted above, so showing progress
    // does not change the render.
    EXPECT_EQ(probe(video).frames, frames);

    // Through a pipe the same render says nothing.
    const RunResult piped = runRender(arguments);
    ASSERT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.errorOutput, QString());
}

} // namespace
} // namespace canvasfall
