#include "render/PaintingRenderer.h"

#include "painting/ImageCanvas.h"
#include "painting/PaintingData.h"
#include "painting/PictureFromImage.h"
#include "painting/SeededRandomSource.h"
#include "painting/TraceWriter.h"

#include <QDir>
#include <QImageReader>
#include <chrono>
#include <fstream>
#include <utility>
#include <variant>

namespace canvasfall {

namespace {

// What the canvas shows before the painters have drawn anything.
constexpr Color ClearCanvasColor = composeColor(0, 0, 0);

// Enough for the largest picture the painter takes, as 32-bit pixels.
constexpr int ImageAllocationLimitMegabytes
    = static_cast<int>(PaintingData::MaxPixels * 4 / (1024 * 1024)) + 1;

std::variant<QImage, QString> loadPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Say "too large" for what the painter would refuse, instead of letting the reader fail
    // with the same words as for a damaged file.
    const QSize size = reader.size();
    if (size.isValid()) {
        if (auto problem = PaintingData::sizeProblem(size.width(), size.height()))
            return QString::fromStdString(*problem);
    }
    QImageReader::setAllocationLimit(ImageAllocationLimitMegabytes);
    QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("cannot read picture %1: %2").arg(path, reader.errorString());
    return image;
}

// Frames are many and written once: light compression saves them four times faster than the
// default, for files only about 15 % larger.
constexpr int FramePngQuality = 80;
constexpr int DefaultPngQuality = -1;

std::optional<QString> saveImage(const QImage& image, const QString& path, int quality)
{
    if (!image.save(path, "PNG", quality))
        return QStringLiteral("cannot write %1").arg(path);
    return std::nullopt;
}

} // namespace

PaintingRenderer::PaintingRenderer(RenderOptions options)
    : m_options(std::move(options))
{
}

std::optional<QString> PaintingRenderer::run()
{
    auto loaded = loadPicture(m_options.picturePath);
    if (const auto* problem = std::get_if<QString>(&loaded))
        return *problem;
    const Picture picture = pictureFromImage(std::get<QImage>(loaded));

    std::ofstream traceFile;
    if (!m_options.tracePath.isEmpty()) {
        traceFile.open(m_options.tracePath.toStdString(), std::ios::out | std::ios::trunc);
        if (!traceFile)
            return QStringLiteral("cannot write trace %1").arg(m_options.tracePath);
    }
    const bool writingFrames = !m_options.framesFolder.isEmpty();
    if (writingFrames && !QDir().mkpath(m_options.framesFolder))
        return QStringLiteral("cannot create frames folder %1").arg(m_options.framesFolder);

    ImageCanvas canvas(picture.width, picture.height, ClearCanvasColor);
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

    if (writingFrames) {
        const QDir folder(m_options.framesFolder);
        for (long long frame = 0;; ++frame) {
            const nanoseconds shownAt(frame * 1'000'000'000LL / m_options.framesPerSecond);
            while (driver.isPainting() && driver.nextDue() <= shownAt)
                driver.advance(shownAt, target);
            // Once the passes are done the whole picture is shown, its outer ring included.
            if (!driver.isPainting())
                canvas.showWholePicture(picture);
            const QString name = QStringLiteral("frame-%1.png").arg(frame, 6, 10, QLatin1Char('0'));
            if (auto problem = saveImage(canvas.image(), folder.filePath(name), FramePngQuality))
                return problem;
            if (!driver.isPainting())
                break;
        }
    } else {
        while (driver.advance(nanoseconds::max(), target) == PaintStatus::Painting) { }
        canvas.showWholePicture(picture);
    }

    if (tracing) {
        trace.finish();
        traceFile.flush();
        if (!traceFile)
            return QStringLiteral("cannot write trace %1").arg(m_options.tracePath);
    }
    if (!m_options.outPath.isEmpty()) {
        if (auto problem = saveImage(canvas.image(), m_options.outPath, DefaultPngQuality))
            return problem;
    }
    return std::nullopt;
}

} // namespace canvasfall
