/*
 * Loads the picture and opens every requested output, then paints with a seeded driver and saves
 * the final canvas. The painting is either paced into frame and video writers, or run straight to
 * the end when there are no writers. A trace, when asked for, sits between the driver and the
 * canvas as its drawing target and as its observer. A progress line needs the frame count
 * beforehand, so countFrames paints the picture once more with the same seed and settings, writing
 * nothing.
 */
#include "render/PaintingRenderer.h"

#include "painting/PaintingData.h"
#include "painting/SeededRandomSource.h"
#include "painting/TraceWriter.h"
#include "platform/qt/painting/ImageCanvas.h"
#include "platform/qt/painting/PictureFromImage.h"
#include "platform/qt/screensaver/ScaledPictureReader.h"
#include "platform/qt/store/RegularFile.h"
#if CANVASFALL_VIDEO
#include "render/FfmpegVideoWriter.h"
#endif
#include "render/FrameFolderWriter.h"
#include "render/FramePacer.h"
#include "render/RenderProgress.h"

#include <QImageReader>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace canvasfall {

namespace {

// What the canvas shows before the painters have drawn anything.
constexpr Color ClearCanvasColor = composeColor(0, 0, 0);

std::variant<QImage, QString> loadPicture(const QString& path, PixelSize screen, FitMode fit)
{
    // Opened without waiting, and only when it is a regular file: a FIFO would otherwise block
    // the tool until some writer appears.
    RegularFile file(path);
    if (!file.isOpen())
        return QStringLiteral("cannot read picture %1: %2").arg(path, file.problem());
    QImageReader reader(&file.file());
    PictureLoadResult result = ScaledPictureReader::read(reader, screen, fit);
    if (!result.loaded())
        return QStringLiteral("cannot read picture %1: %2").arg(path, result.error);
    // A non-empty note is only reported on stderr; the picture still loads.
    if (const std::string note = PictureFit::shrinkNote(result.placement); !note.empty())
        std::fprintf(stderr, "canvasfall-render: %s: %s\n", qUtf8Printable(path), note.c_str());
    return std::move(result.image);
}

std::optional<QString> savePicture(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG"))
        return QStringLiteral("cannot write %1").arg(path);
    return std::nullopt;
}

// How many frames pacer makes of the painting: it paints once more, writing nothing, so that
// the progress line can give a share and a time left. The painting is quick next to encoding.
long long countFrames(const Picture& picture, const RenderOptions& options, FramePacer& pacer)
{
    ImageCanvas canvas(picture.width, picture.height, ClearCanvasColor);
    SeededRandomSource random(options.seed);
    PaintDriver driver(random);
    // A driver that cannot begin gives a count of 0, which RenderProgress raises to 1.
    if (driver.begin(picture, options.picturePath.toStdString(), options.settings,
            std::chrono::nanoseconds(0)))
        return 0;
    // With no writers, show only counts frames; the canvas is both target and image, with no
    // trace. The real run reuses this pacer, and run resets the count at its start.
    pacer.run(driver, canvas, canvas, picture, {});
    return pacer.framesShown();
}

} // namespace

PaintingRenderer::PaintingRenderer(RenderOptions options)
    : m_options(std::move(options))
{
}

std::optional<QString> PaintingRenderer::run()
{
    // Only the shrinking mode gets the screen; natural size is read with an empty PixelSize.
    auto loaded = loadPicture(m_options.picturePath,
        m_options.fit == FitMode::ShrinkLargerThanScreen ? m_options.screen : PixelSize {},
        m_options.fit);
    if (const auto* problem = std::get_if<QString>(&loaded))
        return *problem;
    const Picture picture = pictureFromImage(std::get<QImage>(loaded));

    std::ofstream traceFile;
    if (!m_options.tracePath.isEmpty()) {
        // Truncates an existing trace; it is opened before the writers, so a bad trace name fails
        // first.
        traceFile.open(m_options.tracePath.toStdString(), std::ios::out | std::ios::trunc);
        if (!traceFile)
            return QStringLiteral("cannot write trace %1").arg(m_options.tracePath);
    }
    // Every file is opened before the painting starts, so that a name that cannot be written
    // is told at once rather than after minutes of encoding.
    std::vector<std::unique_ptr<VideoWriter>> writers;
    if (!m_options.framesFolder.isEmpty()) {
        auto created = FrameFolderWriter::create(m_options.framesFolder);
        if (const auto* problem = std::get_if<QString>(&created))
            return *problem;
        writers.push_back(std::move(std::get<std::unique_ptr<FrameFolderWriter>>(created)));
    }
    if (!m_options.videoPath.isEmpty()) {
#if CANVASFALL_VIDEO
        // The dereference needs a path that forPath recognises; parseRenderArguments refuses any
        // other video path.
        auto opened = FfmpegVideoWriter::open(m_options.videoPath,
            *VideoFormat::forPath(m_options.videoPath), QSize(picture.width, picture.height),
            m_options.framesPerSecond, m_options.videoQuality);
        if (const auto* problem = std::get_if<QString>(&opened))
            return *problem;
        auto& video = std::get<std::unique_ptr<FfmpegVideoWriter>>(opened);
        // Differs only when the writer padded an odd side, such as 1001x600 becoming 1002x600.
        if (video->videoSize() != QSize(picture.width, picture.height)) {
            std::fprintf(stderr,
                "canvasfall-render: %s: the video is %dx%d, the picture's last column or row "
                "repeated, as its codec needs even sides\n",
                qUtf8Printable(m_options.videoPath), video->videoSize().width(),
                video->videoSize().height());
        }
        writers.push_back(std::move(video));
#else
        return QStringLiteral("%1: this canvasfall-render was built without FFmpeg's libraries "
                              "and cannot write videos")
            .arg(m_options.videoPath);
#endif
    }

    ImageCanvas canvas(picture.width, picture.height, ClearCanvasColor);
    // Built even without a trace file, but then it is neither target nor observer.
    TraceWriter trace(traceFile, &canvas);
    const bool tracing = traceFile.is_open();
    Canvas& target = tracing ? static_cast<Canvas&>(trace) : canvas;

    SeededRandomSource random(m_options.seed);
    PaintDriver driver(random);
    if (tracing)
        driver.setObserver(&trace);
    using std::chrono::nanoseconds;
    if (auto problem = driver.begin(
            picture, m_options.picturePath.toStdString(), m_options.settings, nanoseconds(0)))
        return QString::fromStdString(*problem);

    if (!writers.empty()) {
        FramePacer pacer(m_options.framesPerSecond, m_options.holdFrames);
        std::optional<RenderProgress> progress;
        // Only on a terminal is the extra counting pass paid for.
        if (RenderProgress::isTerminal(stderr))
            progress.emplace(stderr, countFrames(picture, m_options, pacer));
        std::vector<VideoWriter*> targets;
        for (const auto& writer : writers)
            targets.push_back(writer.get());
        auto problem = pacer.run(driver, target, canvas, picture, targets, [&](long long shown) {
            if (progress)
                progress->frameShown(shown);
        });
        // Once a writer fails, the remaining ones are not finished; their destruction then handles
        // them, and an unfinished video file is removed.
        for (const auto& writer : writers) {
            if (!problem)
                problem = writer->finish();
        }
        // Ended before any message is returned, so the message starts a line of its own.
        if (progress)
            progress->end();
        if (problem)
            return problem;
    } else {
        // Without writers no frame times matter: each advance may run to the end of time, until
        // the driver stops painting.
        while (driver.advance(nanoseconds::max(), target) == PaintStatus::Painting) { }
        canvas.showWholePicture(picture);
    }

    if (tracing) {
        trace.finish();
        traceFile.flush();
        // Write failures show only in the stream's state, hence the check after the flush.
        if (!traceFile)
            return QStringLiteral("cannot write trace %1").arg(m_options.tracePath);
    }
    if (!m_options.outPath.isEmpty()) {
        // Saved last, from the same canvas the last frame showed.
        if (auto problem = savePicture(canvas.image(), m_options.outPath))
            return problem;
    }
    return std::nullopt;
}

} // namespace canvasfall
