#include "render/PaintingRenderer.h"

#include "painting/PaintingData.h"
#include "painting/SeededRandomSource.h"
#include "painting/TraceWriter.h"
#include "platform/qt/painting/ImageCanvas.h"
#include "platform/qt/painting/PictureFromImage.h"
#include "platform/qt/screensaver/ScaledPictureReader.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <variant>

namespace canvasfall {

namespace {

// What the canvas shows before the painters have drawn anything.
constexpr Color ClearCanvasColor = composeColor(0, 0, 0);

QString fileKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a FIFO, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a regular file");
    return QStringLiteral("not a regular file");
}

// Opens path only when it is a regular file. The check is made on the opened file, and the open
// does not wait: opening a FIFO for reading would otherwise block until some writer appears.
std::variant<std::unique_ptr<QFile>, QString> openRegularFile(const QString& path)
{
    const int descriptor
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return qt_error_string(errno);
    struct stat status { };
    if (::fstat(descriptor, &status) != 0) {
        const QString reason = qt_error_string(errno);
        ::close(descriptor);
        return reason;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return fileKind(status.st_mode);
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return file->errorString();
    }
    return file;
}

std::variant<QImage, QString> loadPicture(const QString& path, PixelSize screen, FitMode fit)
{
    auto opened = openRegularFile(path);
    if (const auto* reason = std::get_if<QString>(&opened))
        return QStringLiteral("cannot read picture %1: %2").arg(path, *reason);
    const auto file = std::move(std::get<std::unique_ptr<QFile>>(opened));
    QImageReader reader(file.get());
    PictureLoadResult result = ScaledPictureReader::read(reader, screen, fit);
    if (!result.loaded())
        return QStringLiteral("cannot read picture %1: %2").arg(path, result.error);
    if (const std::string note = PictureFit::shrinkNote(result.placement); !note.empty())
        std::fprintf(stderr, "canvasfall-render: %s: %s\n", qUtf8Printable(path), note.c_str());
    return std::move(result.image);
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
    auto loaded = loadPicture(m_options.picturePath,
        m_options.fit == FitMode::ShrinkLargerThanScreen ? m_options.screen : PixelSize {},
        m_options.fit);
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
