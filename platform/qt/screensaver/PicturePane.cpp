/*
 * Connects a RunSequence to a Qt window by implementing the RunShell calls the sequence makes:
 * these become QTimers, jobs on a PictureWorker, ImageDecoder and ScreenCanvas objects, and redraw
 * requests on the window. The timers and the worker's finished signal call into m_sequence on the
 * window's thread, so start() must have made the sequence before any of them fires. Canvas
 * positions are kept in device pixels and turned into logical coordinates only for redraw requests
 * and painting. m_shown points at the canvas last passed to showCanvas, or at the empty
 * m_noCanvas.
 */
#include "PicturePane.h"

#include "ImageDecoder.h"
#include "ImagePicture.h"
#include "screensaver/PictureFit.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstdio>

namespace canvasfall {

namespace {

using namespace std::chrono_literals;

constexpr int OneSecondMs = 1000;

// Rounds toward negative infinity, unlike integer division, which rounds toward zero: 5 gives 2,
// and -5 gives -3.
int floorHalf(int value)
{
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

} // namespace

PicturePane::PicturePane(QWidget& window, Clock& clock, const RunSettings& settings,
    RunWiring wiring, QColor background, ProblemsShown showProblems)
    : m_window(window)
    , m_clock(clock)
    , m_settings(settings)
    , m_wiring(std::move(wiring))
    , m_background(background)
    // The button-face colour of the palette, where the painting has not reached yet.
    , m_canvasBackground(QApplication::palette().color(QPalette::Active, QPalette::Button))
    , m_showProblems(std::move(showProblems))
    , m_shown(&m_noCanvas)
{
    // The tick dereferences m_sequence, so this timer must stay stopped until start() has made it;
    // setCycleTimer starts it.
    m_timer2.setInterval(OneSecondMs);
    QObject::connect(&m_timer2, &QTimer::timeout, &m_window, [this] { m_sequence->cycleTick(); });
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(
        &m_frameTimer, &QTimer::timeout, &m_window, [this] { m_sequence->frameDue(); });
    // Set before any job is started; setThreading first waits for a running job.
    m_worker.setThreading(m_wiring.jobs);
    QObject::connect(
        &m_worker, &PictureWorker::finished, &m_window, [this] { m_sequence->jobDone(); });
}

PicturePane::~PicturePane() = default;

void PicturePane::start(RandomSource& random, std::vector<std::string> entries,
    std::string defaultPicture, int screenNumber, RunMemoryBudget budget, bool listComing,
    std::vector<std::string> listedFiles)
{
    RunShell& shell = *this;
    // The pane passes itself as the shell, so the sequence calls back into the private overrides
    // below; the screen size is taken from the window as it is now.
    m_sequence = std::make_unique<RunSequence>(shell, m_clock, random, m_settings,
        std::move(entries), std::move(defaultPicture),
        RunSequence::Place {
            screenNumber, budget, screenSize(), listComing, std::move(listedFiles) });
    m_sequence->start();
}

void PicturePane::reportLine(const std::string& line)
{
    std::fprintf(stderr, "canvasfall: %s\n", line.c_str());
}

const QImage& PicturePane::loadedPicture() const
{
    static const QImage none;
    // With no picture loaded, a reference to the static empty image is returned instead.
    const auto* picture = static_cast<const ImagePicture*>(m_sequence->loadedPicture());
    return picture ? picture->image() : none;
}

void PicturePane::runOnWorker(std::function<void()> job)
{
    m_worker.start(std::move(job));
}

std::unique_ptr<RunDecoder> PicturePane::decoderFor(PixelSize screen, PictureBudget budget)
{
    return std::make_unique<ImageDecoder>(
        m_wiring.read, screen, m_settings.fit, budget, m_canvasBackground, deviceRatio());
}

std::unique_ptr<RunCanvas> PicturePane::canvasForCapture()
{
    return std::make_unique<ScreenCanvas>(m_canvasBackground, deviceRatio());
}

void PicturePane::retireCanvas(std::unique_ptr<RunCanvas> canvas)
{
    // A canvas is as large as its picture: it goes at once, before the next is filled.
    canvas.reset();
}

void PicturePane::showCanvas(RunCanvas* canvas)
{
    // Every canvas of the run is one canvasForCapture made.
    m_shown = canvas ? static_cast<const ScreenCanvas*>(canvas) : &m_noCanvas;
    centreCanvas();
    // The new canvas may have another size and place: the whole window is drawn again.
    m_window.update();
}

void PicturePane::presentChanges(RunCanvas& canvas)
{
    m_window.update(logicalRegion(
        static_cast<ScreenCanvas&>(canvas).takeChangedRegion().translated(m_canvasOrigin)));
}

void PicturePane::presentWhole(RunCanvas&)
{
    m_window.update(logicalRect(canvasDeviceRect()));
}

void PicturePane::scheduleFrame(std::chrono::nanoseconds wait)
{
    // Rounded up, so that a frame never comes early: 16.2 ms waits 17 ms. With timers stopped,
    // nothing is scheduled and a test calls frameDue itself.
    if (timersRun())
        m_frameTimer.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

void PicturePane::stopFrames()
{
    m_frameTimer.stop();
}

void PicturePane::setCycleTimer(bool on)
{
    // Stopping is done even with timers stopped by the wiring; only starting depends on it.
    if (!on)
        m_timer2.stop();
    else if (timersRun())
        m_timer2.start();
}

PixelSize PicturePane::screenSize() const
{
    return PictureFit::screenInDevicePixels({ m_window.width(), m_window.height() }, deviceRatio());
}

void PicturePane::resized()
{
    // A resize can arrive before start(), while m_sequence is still null; the canvas is centred
    // either way.
    if (m_sequence)
        m_sequence->resized(screenSize());
    centreCanvas();
}

qreal PicturePane::deviceRatio() const
{
    return m_window.devicePixelRatioF();
}

QRect PicturePane::canvasDeviceRect() const
{
    return QRect(m_canvasOrigin, m_shown->size());
}

QRect PicturePane::logicalRect(const QRect& deviceRect) const
{
    const qreal ratio = deviceRatio();
    // toAlignedRect rounds outward, so a logical pixel only partly covered is redrawn too: at
    // ratio 1.5, device x 1 width 2 spans 0.67 to 2, giving x 0 width 2.
    return QRectF(QPointF(deviceRect.topLeft()) / ratio, QSizeF(deviceRect.size()) / ratio)
        .toAlignedRect();
}

QRegion PicturePane::logicalRegion(const QRegion& deviceRegion) const
{
    // At ratio 1 device and logical pixels are the same, and the region is returned without
    // splitting it.
    if (deviceRatio() == 1.0)
        return deviceRegion;
    QRegion logical;
    for (const QRect& rect : deviceRegion)
        logical += logicalRect(rect);
    return logical;
}

bool PicturePane::overCanvas(QPointF position) const
{
    // floor, so a position 0.5 device pixels in belongs to pixel 0, and one 0.5 left of the canvas
    // lies outside it.
    const QPointF device = position * deviceRatio();
    return canvasDeviceRect().contains(
        QPoint(static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y()))));
}

void PicturePane::centreCanvas()
{
    // A half pixel goes to the left and the top.
    const qreal ratio = deviceRatio();
    // Window 1920 wide, picture 1001: origin 459, leaving 460 on the right. Picture 2001: origin
    // -41, cutting 41 on the left and 40 on the right.
    const QSize screen(qRound(m_window.width() * ratio), qRound(m_window.height() * ratio));
    const QSize picture = m_shown->size();
    m_canvasOrigin = QPoint(
        floorHalf(screen.width() - picture.width()), floorHalf(screen.height() - picture.height()));
}

void PicturePane::paint(QPainter& painter, const QRegion& region) const
{
    const QRect canvas = logicalRect(canvasDeviceRect());
    // One rectangle at a time: under a clip of many rectangles Qt draws span by span and hands
    // the spans to its thread pool, waking several threads for every frame, while under a
    // clip of one rectangle it copies the rows itself.
    for (const QRect& rect : region) {
        painter.setClipRect(rect);
        // The background is filled only where the rectangle lies outside the canvas, so canvas
        // pixels are not painted twice.
        for (const QRect& outside : QRegion(rect).subtracted(canvas))
            painter.fillRect(outside, m_background);
        // The whole image is drawn at the canvas origin, and the clip set above keeps the drawing
        // to this rectangle.
        if (rect.intersects(canvas))
            painter.drawImage(QPointF(m_canvasOrigin) / deviceRatio(), m_shown->image());
    }
}

} // namespace canvasfall
