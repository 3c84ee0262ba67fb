#include "frmMain.h"

#include "BackgroundWindow.h"
#include "CalendarBar.h"
#include "ImageDecoder.h"
#include "ImagePicture.h"
#include "ProblemLine.h"
#include "music/MidiPlayer.h"
#include "music/MusicController.h"
#include "painting/SeededRandomSource.h"
#include "platform/qt/music/MusicKeyFromQt.h"
#include "platform/qt/screensaver/PictureFormats.h"
#include "platform/qt/system/WindowSystem.h"
#include "screensaver/Clock.h"
#include "screensaver/PictureFit.h"
#include "store/SettingsStore.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace canvasfall {

namespace {

using namespace std::chrono_literals;

// How often and how long the window tries to take the keyboard while it is being mapped.
constexpr int KeyboardGrabRetryMs = 50;
constexpr int KeyboardGrabAttempts = 40;
constexpr int OneSecondMs = 1000;

// The button-face colour of the palette: the background of `BG` 2 and of the canvas itself.
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor backgroundFromSetting(int background)
{
    switch (background) {
    case 0:
        return Qt::white;
    case 1:
        return Qt::black;
    default:
        return buttonFace();
    }
}

int floorHalf(int value)
{
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// The decoder's own formats, so that a folder offers every picture the run can show. Asking for
// them makes Qt look through every image plugin, some 8 ms: they are asked for only when a folder
// is walked, on the walk's thread, and a list of files alone never is.
PictureFolders pictureFolders()
{
    return PictureFolders([] {
        std::vector<std::string> extensions;
        for (const QString& extension : PictureFormats::extensions())
            extensions.push_back(extension.toStdString());
        return extensions;
    });
}

// A seed for another monitor's source, drawn from the run's own, so a run from a fixed seed
// paints every monitor the same way each time.
std::uint32_t seedFrom(RandomSource& random)
{
    return static_cast<std::uint32_t>(double(random.nextUniform()) * 4294967296.0);
}

} // namespace

frmMain::frmMain(SettingsStore& store, DataFolder dataFolder, Clock& clock, RandomSource& random,
    std::unique_ptr<MidiPlayer> player, WindowKind kind, const SettingsOverrides& overrides,
    RunWiring wiring)
    : QWidget(nullptr, coveringWindowFlags())
    , m_kind(kind)
    , m_clock(clock)
    , m_dataFolder(std::move(dataFolder))
    , m_settings(loadRunSettings(store, overrides))
    , m_wiring(std::move(wiring))
    , m_mouseRule(m_settings.mouseSensitivity)
    , m_shown(&m_noCanvas)
    , m_listEntries(m_dataFolder.pictureList().read())
    , m_player(std::move(player))
    , m_random(random)
    , m_endRun([this] { endRunNow(); })
    , m_endProcess([] {
        std::fflush(nullptr);
        std::_Exit(0);
    })
{
    if (QScreen* primary = QGuiApplication::primaryScreen())
        setGeometry(primary->geometry());
    if (!m_settings.firstRunFailure.empty())
        report("could not store the first settings (" + m_settings.firstRunFailure
            + "); using them for this run only");
    setUpWindow();

    // The songs are re-read from the store when the music is started again by key.
    m_music = std::make_unique<MusicController>(
        *m_player, [folder = m_dataFolder](int song) { return folder.songFile(song).string(); },
        [&store] { return readSongSettings(store); }, m_settings.soundOff, m_settings.musicOn);

    // Counted before the first picture is read: the other monitors' windows read theirs at the
    // same time.
    const bool everyScreen = m_settings.paintsEveryScreen() && m_kind == WindowKind::FullScreen;
    const int windows = everyScreen
        ? static_cast<int>(std::max<qsizetype>(QGuiApplication::screens().size(), 1))
        : 1;
    // The default picture stands in until the walk of the list has found its pictures.
    startSequence(random, {}, 0, RunMemoryBudget(windows), !m_listEntries.empty());

    if (takesInput()) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        m_cursorHidden = true;
    }
}

frmMain::frmMain(const frmMain& primary, QScreen* screen, int screenNumber, RandomSource& random,
    Forwarding forwarding)
    : QWidget(nullptr, coveringWindowFlags())
    , m_kind(WindowKind::OtherScreen)
    , m_clock(primary.m_clock)
    , m_dataFolder(primary.m_dataFolder)
    , m_settings(primary.m_settings)
    , m_wiring(primary.m_wiring)
    , m_mouseRule(m_settings.mouseSensitivity)
    , m_shown(&m_noCanvas)
    , m_random(random)
    , m_forwarding(std::move(forwarding))
    , m_endRun([] {})
    , m_endProcess([] {})
{
    setScreen(screen);
    setGeometry(screen->geometry());
    setUpWindow();
    startSequence(
        random, primary.pictureCycle().entries(), screenNumber, primary.memoryBudget(), false);
}

void frmMain::startSequence(RandomSource& random, std::vector<std::string> entries,
    int screenNumber, RunMemoryBudget budget, bool listComing)
{
    RunShell& shell = *this;
    m_sequence = std::make_unique<RunSequence>(shell, m_clock, random, m_settings,
        std::move(entries), m_dataFolder.defaultPicture().string(),
        RunSequence::Place { screenNumber, budget, screenSize(), listComing });
    m_sequence->start();
}

void frmMain::setUpWindow()
{
    setWindowTitle(QStringLiteral("Canvasfall"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(isOtherScreen() ? Qt::NoFocus : Qt::StrongFocus);
    m_background = backgroundFromSetting(m_settings.background);
    m_canvasBackground = buttonFace();
    m_calendar = new CalendarBar(this);

    m_timer1.setInterval(OneSecondMs);
    m_timer1.setTimerType(Qt::PreciseTimer);
    connect(&m_timer1, &QTimer::timeout, this, &frmMain::timer1Tick);
    m_timer2.setInterval(OneSecondMs);
    connect(&m_timer2, &QTimer::timeout, this, &frmMain::timer2Tick);
    m_timer3.setInterval(OneSecondMs);
    connect(&m_timer3, &QTimer::timeout, this, &frmMain::timer3Tick);
    m_timerMidi.setInterval(OneSecondMs);
    connect(&m_timerMidi, &QTimer::timeout, this, &frmMain::timerMidiTick);
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &frmMain::paintFrame);
    m_worker.setThreading(m_wiring.jobs);
    connect(&m_worker, &PictureWorker::finished, this, [this] { m_sequence->jobDone(); });

    // The clock line belongs to the primary monitor alone.
    if (m_settings.calendarShown() && !isOtherScreen()) {
        m_calendar->place();
        m_calendar->show();
    }
}

frmMain::~frmMain()
{
    if (m_cursorHidden)
        QGuiApplication::restoreOverrideCursor();
    if (m_music)
        m_music->stop();
}

void frmMain::startTimer(QTimer& timer)
{
    if (m_wiring.timers == RunWiring::Timers::Running)
        timer.start();
}

void frmMain::showOnScreens()
{
    const bool onWayland = applicationWindowSystem() == WindowSystem::Wayland;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) {
        setScreen(primary);
        setGeometry(primary->geometry());
    }
    int screenNumber = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == primary)
            continue;
        ++screenNumber;
        std::unique_ptr<QWidget> window;
        if (m_settings.paintsEveryScreen() && m_kind == WindowKind::FullScreen) {
            m_otherRandom.push_back(std::make_unique<SeededRandomSource>(seedFrom(m_random)));
            auto painting = std::unique_ptr<frmMain>(
                new frmMain(*this, screen, screenNumber, *m_otherRandom.back(),
                    Forwarding {
                        [this] { CloseDown(); },
                        [this](QPoint position, bool overBackground) {
                            pointerMoved(position, overBackground);
                        },
                        [this](QKeyEvent* event) { keyPressEvent(event); },
                    }));
            m_paintingScreens.push_back(painting.get());
            window = std::move(painting);
        } else {
            window = std::make_unique<BackgroundWindow>(screen, m_background,
                BackgroundWindow::Handlers {
                    [this] { CloseDown(); },
                    [this](QPoint position) { pointerMoved(position, true); },
                    [this](QKeyEvent* event) { keyPressEvent(event); },
                });
        }
        if (onWayland)
            window->showFullScreen();
        else
            window->show();
        m_otherScreens.push_back(std::move(window));
    }
    if (onWayland) {
        // A Wayland client can neither place its windows nor grab the keyboard: each window asks
        // the compositor for full screen on its own output, and the compositor gives the keys to
        // the one it focuses, which passes them on as the main window does.
        showFullScreen();
        setFocus();
        return;
    }
    show();
    raise();
    activateWindow();
    setFocus();

    // Every key must reach the run, whichever window the window system thinks has the focus.
    // The grab succeeds only once the window is on screen, so it is tried again until then.
    auto* grabber = new QTimer(this);
    auto attempts = std::make_shared<int>(0);
    connect(grabber, &QTimer::timeout, this, [this, grabber, attempts] {
        const bool grabbed = windowHandle() && windowHandle()->setKeyboardGrabEnabled(true);
        if (grabbed || m_closed || ++*attempts >= KeyboardGrabAttempts)
            grabber->deleteLater();
        else
            grabber->start(KeyboardGrabRetryMs);
    });
    grabber->setSingleShot(true);
    grabber->start(0);
}

void frmMain::timer1Tick()
{
    m_calendar->tick();
}

void frmMain::timer2Tick()
{
    if (!m_closed)
        m_sequence->cycleTick();
}

void frmMain::timer3Tick()
{
    if (!m_closed && m_music)
        m_music->tickSoundOff();
}

void frmMain::timerMidiTick()
{
    if (!m_closed && m_music)
        m_music->tickMidi();
}

void frmMain::paintFrame()
{
    if (!m_closed)
        m_sequence->frameDue();
}

void frmMain::startWalk()
{
    if (m_listEntries.empty())
        return;
    PictureFolders folders = pictureFolders();
    if (m_wiring.listing)
        folders.setListing(m_wiring.listing);
    m_walker
        = std::make_unique<PictureListWalker>([this](ListedPictures::Result found, bool complete) {
              walkFound(std::move(found), complete);
          });
    m_walker->start(std::exchange(m_listEntries, {}), std::move(folders), m_wiring.walk);
}

void frmMain::walkFound(ListedPictures::Result found, bool complete)
{
    if (complete) {
        for (const std::string& line : found.problems)
            report(line);
    }
    // Every monitor goes through the same list, each in its own cycle.
    for (frmMain* other : m_paintingScreens)
        other->m_sequence->takeInList(found.entries, complete);
    m_sequence->takeInList(std::move(found.entries), complete);
}

QString frmMain::currentPicture() const
{
    return QString::fromStdString(m_sequence->currentPicture());
}

const QImage& frmMain::loadedPicture() const
{
    static const QImage none;
    const auto* picture = static_cast<const ImagePicture*>(m_sequence->loadedPicture());
    return picture ? picture->image() : none;
}

PixelSize frmMain::screenSize() const
{
    return PictureFit::screenInDevicePixels({ width(), height() }, deviceRatio());
}

void frmMain::activate()
{
    const QPoint cursor = QCursor::pos();
    m_mouseRule.activate({ cursor.x(), cursor.y() });
    if (!isOtherScreen()) {
        if (m_settings.calendarShown())
            startTimer(m_timer1);
        startTimer(m_timer3);
        startTimer(m_timerMidi);
    }
    m_sequence->activate();
}

void frmMain::CloseDown()
{
    if (m_closed)
        return;
    m_closed = true;
    m_sequence->end();
    m_timer1.stop();
    m_timer3.stop();
    m_timerMidi.stop();
    for (frmMain* other : m_paintingScreens)
        other->CloseDown();
    if (m_music)
        m_music->stop();
    if (windowHandle())
        windowHandle()->setKeyboardGrabEnabled(false);
    if (m_cursorHidden) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorHidden = false;
    }
    m_endRun();
}

void frmMain::runOnWorker(std::function<void()> job)
{
    m_worker.start(std::move(job));
}

std::unique_ptr<RunDecoder> frmMain::decoderFor(PixelSize screen, PictureBudget budget)
{
    return std::make_unique<ImageDecoder>(
        m_wiring.read, screen, m_settings.fit, budget, m_canvasBackground, deviceRatio());
}

std::unique_ptr<RunCanvas> frmMain::canvasForCapture()
{
    return std::make_unique<ScreenCanvas>(m_canvasBackground, deviceRatio());
}

void frmMain::retireCanvas(std::unique_ptr<RunCanvas> canvas)
{
    // A canvas is as large as its picture: it goes at once, before the next is filled.
    canvas.reset();
}

void frmMain::showCanvas(RunCanvas* canvas)
{
    // Every canvas of the run is one canvasForCapture made.
    m_shown = canvas ? static_cast<const ScreenCanvas*>(canvas) : &m_noCanvas;
    centreCanvas();
    update();
}

void frmMain::presentChanges(RunCanvas& canvas)
{
    update(logicalRegion(
        static_cast<ScreenCanvas&>(canvas).takeChangedRegion().translated(m_canvasOrigin)));
}

void frmMain::presentWhole(RunCanvas&)
{
    update(logicalRect(canvasDeviceRect()));
}

void frmMain::scheduleFrame(std::chrono::nanoseconds wait)
{
    if (m_wiring.timers == RunWiring::Timers::Running)
        m_frameTimer.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

void frmMain::stopFrames()
{
    m_frameTimer.stop();
}

void frmMain::setCycleTimer(bool on)
{
    if (on)
        startTimer(m_timer2);
    else
        m_timer2.stop();
}

void frmMain::report(const std::string& line)
{
    std::fprintf(stderr, "canvasfall: %s\n", line.c_str());
}

void frmMain::showProblems(const std::vector<std::string>& lines)
{
    // Inside a host nobody reads the error output, and leaving would only make the host start
    // the run again: the problems are shown where the run paints.
    if (m_kind != WindowKind::InsideHost || (lines.empty() && !m_problemLine))
        return;
    if (!m_problemLine)
        m_problemLine = new ProblemLine(this);
    m_problemLine->show(lines);
}

const QLabel* frmMain::problemLine() const
{
    return m_problemLine;
}

const QLabel* frmMain::calendarLabel() const
{
    return m_calendar->label();
}

const QWidget* frmMain::calendarBar() const
{
    return m_calendar;
}

qreal frmMain::deviceRatio() const
{
    return devicePixelRatioF();
}

QRect frmMain::canvasDeviceRect() const
{
    return QRect(m_canvasOrigin, m_shown->size());
}

QRect frmMain::logicalRect(const QRect& deviceRect) const
{
    const qreal ratio = deviceRatio();
    return QRectF(QPointF(deviceRect.topLeft()) / ratio, QSizeF(deviceRect.size()) / ratio)
        .toAlignedRect();
}

QRegion frmMain::logicalRegion(const QRegion& deviceRegion) const
{
    if (deviceRatio() == 1.0)
        return deviceRegion;
    QRegion logical;
    for (const QRect& rect : deviceRegion)
        logical += logicalRect(rect);
    return logical;
}

bool frmMain::overCanvas(QPointF position) const
{
    const QPointF device = position * deviceRatio();
    return canvasDeviceRect().contains(
        QPoint(static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y()))));
}

void frmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The window covers the screen first; what the walk finds comes in while it paints.
    if (!isOtherScreen())
        startWalk();
    // The painting starts before the first frame reaches the screen, so the picture is never
    // seen whole before it is painted.
    activate();
}

// A widget draws itself whole again when it gains or loses the focus, for a focus frame this
// window has not got. At the start of a run that second full frame came while the first picture
// was being captured.
void frmMain::focusInEvent(QFocusEvent*)
{
}

void frmMain::focusOutEvent(QFocusEvent*)
{
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_sequence)
        m_sequence->resized(screenSize());
    centreCanvas();
    if (!m_calendar->isHidden())
        m_calendar->place();
}

void frmMain::centreCanvas()
{
    // Centred in device pixels, so the picture keeps its natural size on a scaled screen too. A
    // half pixel goes to the left and the top.
    const qreal ratio = deviceRatio();
    const QSize screen(qRound(width() * ratio), qRound(height() * ratio));
    const QSize picture = m_shown->size();
    m_canvasOrigin = QPoint(
        floorHalf(screen.width() - picture.width()), floorHalf(screen.height() - picture.height()));
}

void frmMain::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect canvas = logicalRect(canvasDeviceRect());
    // One rectangle at a time: under a clip of many rectangles Qt draws span by span and hands
    // the spans to its thread pool, waking several threads for every frame, while under a
    // clip of one rectangle it copies the rows itself.
    for (const QRect& rect : event->region()) {
        painter.setClipRect(rect);
        for (const QRect& outside : QRegion(rect).subtracted(canvas))
            painter.fillRect(outside, m_background);
        if (rect.intersects(canvas))
            painter.drawImage(QPointF(m_canvasOrigin) / deviceRatio(), m_shown->image());
    }
}

void frmMain::endRunNow()
{
    // The end comes now, as asked. A picture still being loaded or captured can take seconds,
    // and a process that unwinds must wait for it; a walk of the list's folders may wait on a
    // stalled disk for good, and the static objects that unwinding destroys may still be in use
    // by it. The process ends here instead. CloseDown has already stopped the music and given
    // back the cursor and the keyboard.
    if (anyWorkerBusy() || walkingFolders())
        m_endProcess();
    QCoreApplication::exit(0);
}

bool frmMain::anyWorkerBusy() const
{
    return m_worker.isBusy()
        || std::any_of(m_paintingScreens.begin(), m_paintingScreens.end(),
            [](const frmMain* other) { return other->m_worker.isBusy(); });
}

void frmMain::pointerMoved(QPoint globalPosition, bool overBackground)
{
    if (m_closed)
        return;
    if (m_mouseRule.pointerMoved(
            { globalPosition.x(), globalPosition.y() }, overBackground, m_clock.now())
        == MouseRule::Outcome::EndRun)
        CloseDown();
}

void frmMain::inputEndsRun()
{
    if (isOtherScreen())
        m_forwarding.close();
    else if (takesInput())
        CloseDown();
}

void frmMain::mouseMoveEvent(QMouseEvent* event)
{
    const bool overBackground = !overCanvas(event->position());
    const QPoint position = event->globalPosition().toPoint();
    if (isOtherScreen())
        m_forwarding.move(position, overBackground);
    else if (takesInput())
        pointerMoved(position, overBackground);
}

void frmMain::mouseReleaseEvent(QMouseEvent* event)
{
    if (!overCanvas(event->position()))
        inputEndsRun();
}

void frmMain::mouseDoubleClickEvent(QMouseEvent*)
{
    // A double-click ends the run on the picture as well as on the background.
    inputEndsRun();
}

void frmMain::keyPressEvent(QKeyEvent* event)
{
    if (isOtherScreen()) {
        m_forwarding.key(event);
        return;
    }
    if (m_closed || !takesInput())
        return;
    // S, N and Q belong to the music; every other key ends the run.
    if (m_music->keyPressed(musicKeyFromQt(event->key())) == MusicController::KeyOutcome::EndRun)
        CloseDown();
}

} // namespace canvasfall
