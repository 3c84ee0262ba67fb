// canvasfall-render end to end: a picture written here, painted by the program, its trace and
// final picture read back.

#include "PaintingFixtures.h"
#include "ReferencePainting.h"
#include "RenderCommandRunner.h"
#include "painting/SeededRandomSource.h"
#include "platform/qt/painting/PictureFromImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace canvasfall {
namespace {

using testing::imageOf;
using testing::runRender;
using testing::RunResult;

// Renders a random 9 × 7 picture with technique 3, filter 60 and seed 7. The written trace must
// match, byte for byte, ReferencePainting fed the same picture and a SeededRandomSource with the
// same seed. The --out picture must equal the input exactly.
TEST(RenderCommand, TraceMatchesThePlainLoopAndOutIsTheWholePicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Picture picture = testing::randomPicture(9, 7, 21);
    const QString picturePath = folder.filePath(QStringLiteral("tiny.png"));
    ASSERT_TRUE(imageOf(picture).save(picturePath));
    const QString tracePath = folder.filePath(QStringLiteral("trace.txt"));
    const QString outPath = folder.filePath(QStringLiteral("final.png"));

    const RunResult result = runRender(
        { QStringLiteral("--technique"), QStringLiteral("3"), QStringLiteral("--filter"),
            QStringLiteral("60"), QStringLiteral("--seed"), QStringLiteral("7"),
            QStringLiteral("--trace"), tracePath, QStringLiteral("--out"), outPath, picturePath });
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();

    // These settings must match the arguments above: filter 60, technique 3 and seed 7. Any
    // difference changes the capture order or the regions, and the two traces diverge.
    testing::ReferencePainting reference;
    SeededRandomSource random(7);
    reference.FilterLevel = 60;
    reference.capturePixels(picture, random);
    reference.runTechnique(3);
    reference.finish();
    QFile trace(tracePath);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(trace.readAll().toStdString(), reference.trace.str());

    // --out is compared with the source pixels, not with the colours the trace drew.
    const Picture final = pictureFromImage(QImage(outPath));
    EXPECT_EQ(final.pixels, picture.pixels);
}

// Without options the 80 × 40 picture keeps its size, and --natural keeps it on a 40 × 30 screen
// as well. --fit scales by the smaller ratio, min(40/80, 30/40) = 0.5, giving 40 × 20. On a 100 ×
// 100 screen --fit leaves it at 80 × 40, so it never enlarges.
TEST(RenderCommand, ShrinksToTheScreenOnlyWhenAskedTo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picturePath = folder.filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(imageOf(testing::randomPicture(80, 40, 5)).save(picturePath));
    const QString outPath = folder.filePath(QStringLiteral("final.png"));

    const struct {
        QStringList options;
        QSize painted;
    } cases[] = {
        { {}, { 80, 40 } },
        { { QStringLiteral("--natural"), QStringLiteral("--screen"), QStringLiteral("40x30") },
            { 80, 40 } },
        { { QStringLiteral("--fit"), QStringLiteral("--screen"), QStringLiteral("40x30") },
            { 40, 20 } },
        { { QStringLiteral("--fit"), QStringLiteral("--screen"), QStringLiteral("100x100") },
            { 80, 40 } },
    };
    // Every case writes to the same out path, and each run replaces the file before its size is
    // read.
    for (const auto& c : cases) {
        const RunResult result
            = runRender(c.options + QStringList { QStringLiteral("--out"), outPath, picturePath });
        ASSERT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
        EXPECT_EQ(QImage(outPath).size(), c.painted) << c.options.join(' ').toStdString();
    }
}

// Writes numbered PNG frames at 100 fps. The first frame must still differ from the picture, and
// the last must be the whole picture.
TEST(RenderCommand, FramesEndWithTheWholePicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Picture picture = testing::randomPicture(8, 6, 2);
    const QString picturePath = folder.filePath(QStringLiteral("tiny.png"));
    ASSERT_TRUE(imageOf(picture).save(picturePath));
    const QString frames = folder.filePath(QStringLiteral("frames"));

    // Speed 1 waits 2.4 ms a wave: a tiny picture still takes several frames at 100 fps.
    const RunResult result
        = runRender({ QStringLiteral("--speed"), QStringLiteral("1"), QStringLiteral("--frames"),
            frames, QStringLiteral("--fps"), QStringLiteral("100"), picturePath });
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
    // Sorting by name puts the frames in painting order, because the counter is zero-padded to six
    // digits.
    const QStringList written
        = QDir(frames).entryList({ QStringLiteral("frame-*.png") }, QDir::Files, QDir::Name);
    // At least three frames: the first, one showing part of the painting, and the final picture.
    ASSERT_GE(written.size(), 3);
    EXPECT_EQ(written.front(), QStringLiteral("frame-000000.png"));
    EXPECT_EQ(
        pictureFromImage(QImage(QDir(frames).filePath(written.back()))).pixels, picture.pixels);
    EXPECT_NE(
        pictureFromImage(QImage(QDir(frames).filePath(written.front()))).pixels, picture.pixels);
}

// Exit code 2 marks refused arguments. Each of those cases also names an unreadable file, so the
// arguments must be checked before the picture is opened. Exit code 1 marks a picture that is not
// an image or does not exist. Every failure prints exactly one line that starts with the program's
// name.
TEST(RenderCommand, RefusesBadArgumentsAndUnreadablePictures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath(QStringLiteral("out.png"));
    const QString notAPicture = folder.filePath(QStringLiteral("text.jpg"));
    QFile text(notAPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    struct Case {
        QStringList arguments;
        int exitCode;
    };
    // A picture given alone, with no output option, is also refused as an argument error.
    const std::vector<Case> cases {
        { { QStringLiteral("--out"), out }, 2 },
        { { QStringLiteral("--speed"), QStringLiteral("0"), QStringLiteral("--out"), out,
              notAPicture },
            2 },
        { { QStringLiteral("--filter"), QStringLiteral("ten"), QStringLiteral("--out"), out,
              notAPicture },
            2 },
        { { QStringLiteral("--colour"), QStringLiteral("3"), QStringLiteral("--out"), out,
              notAPicture },
            2 },
        { { notAPicture }, 2 },
        { { QStringLiteral("--fit"), QStringLiteral("--natural"), QStringLiteral("--out"), out,
              notAPicture },
            2 },
        { { QStringLiteral("--screen"), QStringLiteral("0x5"), QStringLiteral("--out"), out,
              notAPicture },
            2 },
        { { QStringLiteral("--out"), out, notAPicture }, 1 },
        { { QStringLiteral("--out"), out, folder.filePath(QStringLiteral("missing.png")) }, 1 },
    };
    for (const Case& c : cases) {
        const RunResult result = runRender(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        // One line, naming the program.
        EXPECT_TRUE(result.errorOutput.startsWith(QStringLiteral("canvasfall-render: ")));
        EXPECT_EQ(result.errorOutput.count('\n'), 1) << result.errorOutput.toStdString();
    }
    // No case may leave the output file behind, including the runs that fail only after their
    // arguments were accepted.
    EXPECT_FALSE(QFile::exists(out));
}

// A FIFO and a folder, both named like JPEG files, must be refused with exit code 1 before the
// program opens them. The single error line must name the path and say which kind of file it is.
TEST(RenderCommand, RefusesAPictureThatIsNoRegularFileWithoutWaitingForIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("fifo.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString directory = folder.filePath(QStringLiteral("folder.jpg"));
    ASSERT_TRUE(QDir().mkpath(directory));
    const QString out = folder.filePath(QStringLiteral("out.png"));

    struct Case {
        QString picture;
        QString reason;
    };
    for (const Case& c :
        { Case { fifo, QStringLiteral("FIFO") }, Case { directory, QStringLiteral("folder") } }) {
        SCOPED_TRACE(c.picture.toStdString());
        QProcess process;
        process.start(
            QStringLiteral(CANVASFALL_RENDER_PATH), { QStringLiteral("--out"), out, c.picture });
        // Opening a FIFO for reading waits for a writer that never comes: a regression hangs
        // here, and is killed rather than holding up the suite.
        const bool finished = process.waitForFinished(10000);
        // A hung program is killed and reaped before the assertion fails, so the loop never leaves
        // it running.
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        ASSERT_TRUE(finished);
        EXPECT_EQ(process.exitCode(), 1);
        const QString errorOutput = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(errorOutput.count('\n'), 1) << errorOutput.toStdString();
        EXPECT_TRUE(errorOutput.startsWith(QStringLiteral("canvasfall-render: ")));
        // The reason is checked by its word, FIFO or folder, from the case.
        EXPECT_TRUE(errorOutput.contains(c.picture)) << errorOutput.toStdString();
        EXPECT_TRUE(errorOutput.contains(c.reason)) << errorOutput.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
} // namespace canvasfall

// The tests use QProcess and QImage, so an application object exists for the whole run. It is
// created before InitGoogleTest takes gtest's own flags out of argv.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
