#include "frmMain.h"

#include "CalendarBar.h"
#include "KeyboardGrab.h"
#include "ProblemLine.h"
#include "music/MidiPlayer.h"
#include "platform/qt/screensaver/PictureFormats.h"
#include "platform/qt/system/AppTranslations.h"
#include "platform/qt/system/WindowSystem.h"
#include "screensaver/Clock.h"
#include "store/SettingsStore.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace canvasfall {

namespace {

QColor backgroundFromSetting(int background)
{
    switch (background) {
    case 0:
        return Qt::white;
    case 1:
        return Qt::black;
    default:
        // The button-face colour of the palette, as the canvas's own background.
        return QApplication::palette().color(QPalette::Active, QPalette::Button);
    }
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
    , m_background(backgroundFromSetting(m_settings.background))
    , m_listEntries(m_dataFolder.pictureList().read())
    , m_random(random)
    , m_endRun([this] { endRunNow(); })
    , m_endProcess([] {
        std::fflush(nullptr);
        std::_Exit(0);
    })
    , m_pane(*this, clock, m_settings, m_wiring, m_background,
          [this](const std::vector<std::string>& lines) { showProblems(lines); })
{
    if (QScreen* primary = QGuiApplication::primaryScreen())
        setGeometry(primary->geometry());
    if (!m_settings.firstRunFailure.empty())
        PicturePane::reportLine(translated(
            "frmMain", "could not store the first settings (%1); using them for this run only")
                                    .arg(QString::fromStdString(m_settings.firstRunFailure))
                                    .toStdString());
    if (m_kind == WindowKind::FullScreen) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        m_cursorHidden = true;
        m_input = { [this] { CloseDown(); },
            [this](
                QPoint position, bool overBackground) { pointerMoved(position, overBackground); },
            [this](QKeyEvent* event) { keyPressed(event); } };
    }
    setUpWindow();

    m_songs = std::make_unique<RunSongs>(std::move(player), m_dataFolder, store, m_settings);

    // Counted before the first picture is read: the other monitors' windows read theirs at the
    // same time.
    const bool everyScreen = m_settings.paintsEveryScreen() && m_kind == WindowKind::FullScreen;
    const int windows = everyScreen
        ? static_cast<int>(std::max<qsizetype>(QGuiApplication::screens().size(), 1))
        : 1;
    // The default picture stands in until the walk of the list has found its pictures.
    m_pane.start(random, {}, m_dataFolder.defaultPicture().string(), 0, RunMemoryBudget(windows),
        !m_listEntries.empty(), m_listEntries);
}

frmMain::frmMain(const frmMain& primary, QScreen* screen, int screenNumber, RandomSource& random)
    : QWidget(nullptr, coveringWindowFlags())
    , m_kind(WindowKind::OtherScreen)
    , m_clock(primary.m_clock)
    , m_dataFolder(primary.m_dataFolder)
    , m_settings(primary.m_settings)
    , m_wiring(primary.m_wiring)
    , m_mouseRule(m_settings.mouseSensitivity)
    , m_background(primary.m_background)
    // Its input counts as the primary window's own.
    , m_input(primary.m_input)
    , m_random(random)
    , m_endRun([] {})
    , m_endProcess([] {})
    , m_pane(*this, m_clock, m_settings, m_wiring, m_background,
          [](const std::vector<std::string>&) {})
{
    setScreen(screen);
    setGeometry(screen->geometry());
    setUpWindow();
    m_pane.start(random, primary.pictureCycle().entries(), m_dataFolder.defaultPicture().string(),
        screenNumber, primary.memoryBudget(), false,
        primary.m_pane.sequence().pictureCycle().listedEntries());
}

void frmMain::setUpWindow()
{
    setWindowTitle(QStringLiteral("Canvasfall"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(isOtherScreen() ? Qt::NoFocus : Qt::StrongFocus);
    m_calendar = new CalendarBar(this);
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
}

void frmMain::showOnScreens()
{
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        setScreen(primary);
        setGeometry(primary->geometry());
    }
    OtherScreens::PaintingWindow painting;
    if (m_settings.paintsEveryScreen() && m_kind == WindowKind::FullScreen) {
        painting = [this](QScreen* screen, int screenNumber, RandomSource& random) {
            return std::unique_ptr<frmMain>(new frmMain(*this, screen, screenNumber, random));
        };
    }
    m_otherScreens.cover(painting, m_random, m_background,
        { [this] { CloseDown(); }, [this](QPoint position) { pointerMoved(position, true); },
            [this](QKeyEvent* event) { keyPressEvent(event); } });
    if (applicationWindowSystem() == WindowSystem::Wayland) {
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

    KeyboardGrab::takeFor(*this, [this] { return m_closed; });
}

void frmMain::timer1Tick()
{
    m_calendar->tick();
}

void frmMain::timer2Tick()
{
    if (!m_closed)
        m_pane.sequence().cycleTick();
}

void frmMain::paintFrame()
{
    if (!m_closed)
        m_pane.sequence().frameDue();
}

void frmMain::startWalk()
{
    if (m_listEntries.empty())
        return;
    PictureFolders folders = PictureFormats::folders();
    if (m_wiring.listing)
        folders.setListing(m_wiring.listing);
    if (const std::string problem
        = ListedPictures::exclude(folders, m_dataFolder.excludedFolders());
        !problem.empty())
        PicturePane::reportLine(problem);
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
            PicturePane::reportLine(line);
    }
    // Every monitor goes through the same list, each in its own cycle.
    for (frmMain* other : paintingScreens())
        other->m_pane.sequence().takeInList(found.entries, complete);
    m_pane.sequence().takeInList(std::move(found.entries), complete);
}

QString frmMain::currentPicture() const
{
    return QString::fromStdString(m_pane.sequence().currentPicture());
}

void frmMain::activate()
{
    const QPoint cursor = QCursor::pos();
    m_mouseRule.activate({ cursor.x(), cursor.y() });
    if (!isOtherScreen() && m_wiring.timers == RunWiring::Timers::Running) {
        if (m_settings.calendarShown())
            m_calendar->startTicking();
        m_songs->startTimers();
    }
    m_pane.sequence().activate();
}

void frmMain::CloseDown()
{
    if (m_closed)
        return;
    m_closed = true;
    m_pane.sequence().end();
    m_calendar->stopTicking();
    for (frmMain* other : paintingScreens())
        other->CloseDown();
    if (m_songs)
        m_songs->stop();
    if (windowHandle())
        windowHandle()->setKeyboardGrabEnabled(false);
    if (m_cursorHidden) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorHidden = false;
    }
    m_endRun();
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
    m_pane.resized();
    if (!m_calendar->isHidden())
        m_calendar->place();
}

void frmMain::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_pane.paint(painter, event->region());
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
    return preparingPicture()
        || std::any_of(paintingScreens().begin(), paintingScreens().end(),
            [](const frmMain* other) { return other->preparingPicture(); });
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

void frmMain::keyPressed(QKeyEvent* event)
{
    // S, N and Q belong to the music; every other key ends the run.
    if (!m_closed && m_songs->keyPressed(event->key()) == MusicController::KeyOutcome::EndRun)
        CloseDown();
}

void frmMain::mouseMoveEvent(QMouseEvent* event)
{
    if (m_input.move)
        m_input.move(event->globalPosition().toPoint(), !m_pane.overCanvas(event->position()));
}

void frmMain::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_input.close && !m_pane.overCanvas(event->position()))
        m_input.close();
}

void frmMain::mouseDoubleClickEvent(QMouseEvent*)
{
    // A double-click ends the run on the picture as well as on the background.
    if (m_input.close)
        m_input.close();
}

void frmMain::keyPressEvent(QKeyEvent* event)
{
    if (m_input.key)
        m_input.key(event);
}

} // namespace canvasfall
