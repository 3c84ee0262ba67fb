#include "frmMain.h"

#include "BackgroundWindow.h"
#include "music/MidiPlayer.h"
#include "music/MusicController.h"
#include "painting/Alongside.h"
#include "painting/SeededRandomSource.h"
#include "platform/qt/music/MusicKeyFromQt.h"
#include "platform/qt/painting/PictureFromImage.h"
#include "platform/qt/screensaver/BuiltInPicture.h"
#include "platform/qt/screensaver/CalendarText.h"
#include "platform/qt/screensaver/PictureFormats.h"
#include "platform/qt/screensaver/PictureLoader.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/system/AppTranslations.h"
#include "platform/qt/system/WindowSystem.h"
#include "screensaver/Clock.h"
#include "screensaver/ListedPictures.h"
#include "screensaver/PhotoSettings.h"
#include "screensaver/PictureFit.h"
#include "screensaver/PictureFolders.h"
#include "screensaver/SettingsOverrides.h"
#include "store/SettingsStore.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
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

// The longest a waiting frame timer sleeps before it looks at the clock again.
constexpr std::chrono::nanoseconds LongestSleep = 1s;

constexpr QSize CalendarBarSize(271, 25);
constexpr int CalendarBarLeft = 3;
constexpr QRect CalendarLabelRect(3, 2, 261, 17);
constexpr qreal CalendarPointSize = 9.75;
constexpr qreal CalendarSmallestPointSize = 6.0;

// How often and how long the window tries to take the keyboard while it is being mapped.
constexpr int KeyboardGrabRetryMs = 50;
constexpr int KeyboardGrabAttempts = 40;

void report(const QString& line)
{
    std::fprintf(stderr, "canvasfall: %s\n", qUtf8Printable(line));
}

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

// The picture on the canvas's own background, which shows through its transparent parts, at the
// canvas's pixel ratio, so the canvas can show it without a copy.
QImage onBackground(QImage image, QColor background, qreal devicePixelRatio)
{
    // Most photographs decode opaque, in the canvas's own format: no copy is needed.
    if (image.format() == QImage::Format_RGB32) {
        image.setDevicePixelRatio(devicePixelRatio);
        return image;
    }
    QImage picture(image.size(), QImage::Format_RGB32);
    picture.fill(background);
    QPainter painter(&picture);
    painter.drawImage(0, 0, image);
    painter.end();
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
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
    std::unique_ptr<MidiPlayer> player, WindowKind kind)
    : frmMain(store, std::move(dataFolder), clock, random, std::move(player), kind, {})
{
}

frmMain::frmMain(SettingsStore& store, DataFolder dataFolder, Clock& clock, RandomSource& random,
    std::unique_ptr<MidiPlayer> player, WindowKind kind, const SettingsOverrides& overrides)
    : QWidget(nullptr, coveringWindowFlags())
    , m_kind(kind)
    , m_clock(clock)
    , m_dataFolder(std::move(dataFolder))
    , m_settings(loadRunSettings(store, overrides))
    // The default picture stands in until the walk of the list has found its pictures.
    , m_cycle({}, m_dataFolder.defaultPicture().string(), m_settings.delaySeconds,
          PhotoSettings::shuffleModeOf(m_settings.shuffle), random)
    , m_mouseRule(m_settings.mouseSensitivity)
    , m_driver(random)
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
        report(translated(
            "frmMain", "could not store the first settings (%1); using them for this run only")
                   .arg(QString::fromStdString(m_settings.firstRunFailure)));
    setUpWindow();

    // The songs are re-read from the store when the music is started again by key.
    m_music = std::make_unique<MusicController>(
        *m_player, [folder = m_dataFolder](int song) { return folder.songFile(song).string(); },
        [&store] { return readSongSettings(store); }, m_settings.soundOff, m_settings.musicOn);

    // Counted before the first picture is read: the other monitors' windows read theirs at the
    // same time.
    const bool everyScreen = m_settings.paintsEveryScreen() && m_kind == WindowKind::FullScreen;
    m_budget = RunMemoryBudget(everyScreen
            ? static_cast<int>(std::max<qsizetype>(QGuiApplication::screens().size(), 1))
            : 1);
    ChangePic();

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
    , m_cycle(primary.m_cycle.entries(), m_dataFolder.defaultPicture().string(),
          m_settings.delaySeconds, PhotoSettings::shuffleModeOf(m_settings.shuffle), random)
    , m_mouseRule(m_settings.mouseSensitivity)
    , m_driver(random)
    , m_screenNumber(screenNumber)
    , m_random(random)
    , m_forwarding(std::move(forwarding))
    , m_endRun([] {})
    , m_endProcess([] {})
{
    setScreen(screen);
    setGeometry(screen->geometry());
    setUpWindow();
    // In list order each monitor starts further on in the list; shuffled, each has an order
    // of its own anyway.
    for (int step = 0; step < screenNumber; ++step)
        m_cycle.selectNext();
    m_budget = primary.m_budget;
    ChangePic();
}

void frmMain::setUpWindow()
{
    setWindowTitle(QStringLiteral("Canvasfall"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(isOtherScreen() ? Qt::NoFocus : Qt::StrongFocus);
    m_background = backgroundFromSetting(m_settings.background);
    m_canvasBackground = buttonFace();

    m_picCal = new QWidget(this);
    m_picCal->setAttribute(Qt::WA_NoMousePropagation);
    m_picCal->setAutoFillBackground(true);
    QPalette barPalette = m_picCal->palette();
    barPalette.setColor(QPalette::Window, Qt::black);
    barPalette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    m_picCal->setPalette(barPalette);
    m_lblCal = new QLabel(m_picCal);
    m_lblCal->setGeometry(CalendarLabelRect);
    m_lblCal->setTextFormat(Qt::PlainText);
    m_lblCal->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(CalendarPointSize);
    font.setBold(true);
    font.setItalic(true);
    m_lblCal->setFont(font);
    m_picCal->hide();

    m_timer1.setInterval(1000);
    m_timer1.setTimerType(Qt::PreciseTimer);
    connect(&m_timer1, &QTimer::timeout, this, &frmMain::timer1Tick);
    m_timer2.setInterval(1000);
    connect(&m_timer2, &QTimer::timeout, this, &frmMain::timer2Tick);
    m_timer3.setInterval(1000);
    connect(&m_timer3, &QTimer::timeout, this, &frmMain::timer3Tick);
    m_timerMidi.setInterval(1000);
    connect(&m_timerMidi, &QTimer::timeout, this, &frmMain::timerMidiTick);
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &frmMain::paintFrame);
    connect(&m_worker, &PictureWorker::finished, this, &frmMain::jobFinished);

    // The clock line belongs to the primary monitor alone.
    if (m_settings.calendarShown() && !isOtherScreen())
        placeCalendar();
}

frmMain::~frmMain()
{
    if (m_cursorHidden)
        QGuiApplication::restoreOverrideCursor();
    if (m_music)
        m_music->stop();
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
            if (m_timersByHand)
                painting->driveTimersByHand();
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

void frmMain::placeCalendar()
{
    m_picCal->setGeometry(
        QRect(QPoint(CalendarBarLeft, height() - CalendarBarSize.height()), CalendarBarSize));
    m_picCal->show();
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

void frmMain::timer1Tick()
{
    const QString text = calendarText(QDateTime::currentDateTime(), QLocale::system());
    // Long weekday names, long time formats with a zone and fonts wider than Arial can make the
    // line longer than the label: it is then set smaller, so that it is never cut off.
    QFont font = m_lblCal->font();
    font.setPointSizeF(CalendarPointSize);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width > CalendarLabelRect.width()) {
        font.setPointSizeF(std::max(CalendarSmallestPointSize,
            std::floor(CalendarPointSize * CalendarLabelRect.width() / width * 4) / 4));
    }
    m_lblCal->setFont(font);
    m_lblCal->setText(text);
}

void frmMain::driveTimersByHand(PictureListWalker::Threading walk)
{
    m_timersByHand = true;
    m_walkThreading = walk;
    m_worker.setThreading(PictureWorker::Threading::CallersThread);
}

void frmMain::startWalk()
{
    if (m_listEntries.empty())
        return;
    for (frmMain* other : m_paintingScreens)
        other->m_cycle.setMinimumPictureSize(m_settings.minimumPictureSize, m_listEntries);
    m_cycle.setMinimumPictureSize(m_settings.minimumPictureSize, m_listEntries);
    PictureFolders folders = pictureFolders();
    if (m_folderListing)
        folders.setListing(m_folderListing);
    if (const std::string problem
        = ListedPictures::exclude(folders, m_dataFolder.excludedFolders());
        !problem.empty())
        report(QString::fromStdString(problem));
    m_walker
        = std::make_unique<PictureListWalker>([this](ListedPictures::Result found, bool complete) {
              walkFound(std::move(found), complete);
          });
    m_walker->start(std::exchange(m_listEntries, {}), std::move(folders), m_walkThreading);
}

void frmMain::walkFound(ListedPictures::Result found, bool complete)
{
    if (complete) {
        for (const std::string& line : found.problems)
            report(QString::fromStdString(line));
    }
    // Every monitor goes through the same list, each in its own cycle.
    for (frmMain* other : m_paintingScreens)
        other->takeInList(found.entries);
    takeInList(std::move(found.entries));
}

void frmMain::takeInList(std::vector<std::string> entries)
{
    // A list with nothing in it leaves the default picture standing in, as it was.
    if (m_closed || (entries.empty() && m_cycle.standsIn()))
        return;
    m_foundList = std::move(entries);
    takeFoundList();
}

void frmMain::takeFoundList()
{
    // The cycle is the worker's while it prepares a picture: the list waits until it is done.
    if (!m_foundList || m_closed || m_worker.isBusy())
        return;
    m_cycle.takeEntries(std::move(*m_foundList), m_shownEntry);
    m_foundList.reset();
    // A picture read ahead from the list as it was is read again from the new one.
    const bool readAhead = std::exchange(m_loadedAhead, false);
    if (readAhead)
        m_loaded = {};
    if (m_showingStandIn && !m_cycle.standsIn()) {
        // The default or the built-in picture stood in while the list's own were not known:
        // the first of them replaces it now, without waiting for the delay. The delay counts
        // again once that painting ends.
        for (int step = 0; step <= m_screenNumber; ++step)
            m_cycle.selectNext();
        m_timer2.stop();
        m_timer2Enabled = false;
        m_paintWhenLoaded = false;
        ChangePic();
        if (m_mouseRule.activated())
            ClickPaint();
    } else if (readAhead) {
        loadAhead();
    }
}

PixelSize frmMain::screenSize() const
{
    return PictureFit::screenInDevicePixels({ width(), height() }, deviceRatio());
}

void frmMain::ChangePic()
{
    if (m_closed || m_worker.isBusy())
        return;
    m_job = Job::Loading;
    startLoading(/*selectNext=*/false);
}

void frmMain::loadAhead()
{
    if (m_closed || m_worker.isBusy())
        return;
    m_job = Job::LoadingAhead;
    startLoading(/*selectNext=*/true);
}

void frmMain::startLoading(bool selectNext)
{
    m_captureAskedAt.store(NotAsked);
    // The picture on the screen stays there while the next is read, and takes its part of the
    // window's memory.
    const PictureBudget budget = m_budget.forNextPicture(
        std::int64_t { m_loadedPicture.width() } * m_loadedPicture.height());
    m_worker.start([this, selectNext, load = m_loader, screen = screenSize(), fit = m_settings.fit,
                       background = m_canvasBackground, ratio = deviceRatio(),
                       settings = m_settings.paintSettings(), budget] {
        Loaded loaded;
        ImageDecoder decoder([&load, screen, fit, budget](const QString& path, int minimumSide) {
            PictureBudget bounds = budget;
            bounds.minimumSide = minimumSide;
            return load(path, screen, fit, bounds);
        });
        if (selectNext)
            m_cycle.selectNext();
        const PictureCycle::Shown shown
            = m_cycle.loadSelected(decoder, [&loaded](const std::string& line) {
                  loaded.problems.append(QString::fromStdString(line));
              });
        loaded.builtIn = shown.builtIn;
        loaded.entry = shown.path;
        loaded.standIn = shown.standIn;
        loaded.path = shown.builtIn ? BuiltInPicture::name() : PathBytes::toText(shown.path);
        if (!shown.builtIn) {
            if (const std::string note
                = PictureFit::shrinkNote(decoder.placement(), budget.maxPixels);
                !note.empty())
                loaded.note = loaded.path + QStringLiteral(": ") + QString::fromStdString(note);
        }
        QImage picture = shown.builtIn ? BuiltInPicture::image() : decoder.takeImage();
        loaded.picture = onBackground(std::move(picture), background, ratio);
        // A picture the window already waits to paint is captured at once, without a round trip
        // through the window's thread, which is busy showing the window at the start of a run.
        if (const std::int64_t askedAt = m_captureAskedAt.load();
            !selectNext && askedAt != NotAsked) {
            loaded.captured = capture(loaded.picture, loaded.path.toStdString(), settings,
                std::chrono::nanoseconds(askedAt), background, ratio);
        }
        m_loaded = std::move(loaded);
    });
}

void frmMain::ClickPaint()
{
    if (m_closed)
        return;
    if (m_job == Job::Loading || m_job == Job::LoadingAhead) {
        m_paintWhenLoaded = true;
        // The worker may still see this in time to capture the picture as soon as it is read.
        if (m_job == Job::Loading)
            m_captureAskedAt.store(m_clock.now().count());
        return;
    }
    if (m_worker.isBusy())
        return;
    m_frameTimer.stop();
    fitLoadedPictureToWindow();
    m_job = Job::Capturing;
    m_worker.start([this, picture = m_loadedPicture, path = m_currentPicture.toStdString(),
                       settings = m_settings.paintSettings(), now = m_clock.now(),
                       background = m_canvasBackground, ratio = deviceRatio()] {
        m_captured = capture(picture, path, settings, now, background, ratio);
    });
}

frmMain::Captured frmMain::capture(const QImage& picture, const std::string& path,
    const PaintSettings& settings, std::chrono::nanoseconds now, QColor background, qreal ratio)
{
    Captured captured;
    // The painting starts on an empty canvas. Filling one takes as long as the picture is large,
    // and it needs nothing from the capture: the two share the wait on two cores.
    runAlongside([&] { captured.canvas.reset(picture.size(), background, ratio); },
        [&] {
            // Read where it lies: the loaded picture is opaque RGB32 already, and converting only
            // copies when it is not.
            const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
            captured.problem = m_driver.begin(pictureViewOf(opaque), path, settings, now);
        });
    return captured;
}

bool frmMain::fitLoadedPictureToWindow()
{
    // A host may have given the window another size since the picture was read for it.
    if (m_settings.fit != FitMode::ShrinkLargerThanScreen || m_loadedPicture.isNull())
        return false;
    const QSize size = m_loadedPicture.size();
    const PixelSize scaled = PictureFit::place(
        { size.width(), size.height() }, screenSize(), m_settings.fit, m_budget.maxPixels())
                                 .scaled;
    if (scaled == PixelSize { size.width(), size.height() })
        return false;
    const qreal ratio = m_loadedPicture.devicePixelRatio();
    m_loadedPicture = m_loadedPicture.scaled(
        scaled.width, scaled.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_loadedPicture.setDevicePixelRatio(ratio);
    return true;
}

void frmMain::jobFinished()
{
    const Job job = std::exchange(m_job, Job::None);
    // A run that has ended shows nothing more.
    if (m_closed)
        return;
    if (job == Job::Loading) {
        // While a stand-in is on the screen, a picture read from a list that has been found
        // anew meanwhile is not shown: the new list's first is read instead.
        if (m_foundList && m_showingStandIn) {
            m_loaded = {};
            takeFoundList();
            return;
        }
        pictureLoaded();
    } else if (job == Job::LoadingAhead) {
        m_loadedAhead = true;
        // The delay ran out while the picture was still being read.
        if (std::exchange(m_paintWhenLoaded, false))
            switchToLoadedAhead();
    } else if (job == Job::Capturing)
        pictureCaptured();
    takeFoundList();
}

void frmMain::switchToLoadedAhead()
{
    m_loadedAhead = false;
    m_paintWhenLoaded = true;
    pictureLoaded();
}

void frmMain::pictureLoaded()
{
    Loaded loaded = std::exchange(m_loaded, {});
    // The default picture stands in only while the list is walked: that it cannot be read then
    // says nothing about the pictures the person listed.
    if (loaded.standIn && (!m_listEntries.empty() || walkingFolders()))
        loaded.problems.clear();
    m_currentPicture = std::move(loaded.path);
    m_shownEntry = std::move(loaded.entry);
    m_showingStandIn = loaded.standIn;
    m_loadedPicture = std::move(loaded.picture);
    if (!loaded.note.isEmpty())
        report(loaded.note);
    for (const QString& line : loaded.problems)
        report(line);
    // The problems shown are those met on the way to the picture shown: a picture that loads
    // without any clears them, while the built-in picture, which only shows when nothing else
    // could, keeps them.
    if (!loaded.problems.isEmpty() || !loaded.builtIn) {
        m_problems = std::move(loaded.problems);
        showProblems();
    }
    if (loaded.captured) {
        m_paintWhenLoaded = false;
        // A host may have resized the window while the picture was read: the capture made for
        // the old size is then dropped, and the picture captured again at the new one.
        if (fitLoadedPictureToWindow()) {
            ClickPaint();
            return;
        }
        m_frameTimer.stop();
        m_captured = std::move(*loaded.captured);
        pictureCaptured();
        return;
    }
    if (std::exchange(m_paintWhenLoaded, false))
        ClickPaint();
}

void frmMain::pictureCaptured()
{
    Captured captured = std::exchange(m_captured, {});
    m_canvas = std::move(captured.canvas);
    m_canvas.takeChangedRegion();
    m_frameRule.clear();
    centreCanvas();
    // The new canvas may have another size and place: the whole window is drawn again.
    update();
    if (captured.problem) {
        // The picture cannot be painted region by region; it is shown whole, and the cycle
        // goes on to the next one.
        reportProblem(translated("frmMain", "cannot paint %1: %2")
                          .arg(m_currentPicture, QString::fromStdString(*captured.problem)));
        m_canvas.show(m_loadedPicture);
        m_canvas.takeChangedRegion();
        m_cycle.paintingFinished();
        startTimer2();
        loadAhead();
        return;
    }
    if (!m_driver.isPainting()) {
        finishPainting();
        return;
    }
    // The waves due already go out with the cleared canvas, in one frame: a frame of its own for
    // the empty canvas would hold the first pixels back by a trip to the window system.
    if (!m_timersByHand)
        paintFrame();
}

void frmMain::paintFrame()
{
    if (m_closed || m_worker.isBusy() || !m_driver.isPainting())
        return;
    const std::chrono::nanoseconds now = m_clock.now();
    const PaintStatus status = m_driver.advance(now, m_canvas);
    if (status == PaintStatus::Finished) {
        finishPainting();
        return;
    }
    if (m_frameRule.decide(now, m_canvas.pixelsDrawn()) == FrameRule::Decision::Present) {
        update(logicalRegion(m_canvas.takeChangedRegion().translated(m_canvasOrigin)));
        ++m_framesPresented;
    }
    scheduleFrame();
}

void frmMain::scheduleFrame()
{
    if (m_timersByHand)
        return;
    const std::chrono::nanoseconds now = m_clock.now();
    const std::chrono::nanoseconds due = m_driver.nextDue();
    std::chrono::nanoseconds wait = due > now ? due - now : std::chrono::nanoseconds(0);
    wait = std::clamp(wait, m_frameRule.framePeriod(), LongestSleep);
    // Pixels held back are presented in time, whether or not more waves are due by then.
    if (const auto presentBy = m_frameRule.presentBy())
        wait = std::min(wait, std::max(*presentBy - now, std::chrono::nanoseconds(1ms)));
    m_frameTimer.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

void frmMain::finishPainting()
{
    // The painters never draw the outer ring of pixels: showing the whole picture adds it.
    m_canvas.show(m_loadedPicture);
    m_canvas.takeChangedRegion();
    m_frameRule.clear();
    update(logicalRect(canvasDeviceRect()));
    ++m_framesPresented;
    if (m_driver.techniqueRan()) {
        m_cycle.paintingFinished();
        startTimer2();
        loadAhead();
    }
}

void frmMain::startTimer2()
{
    // Restarted, so the delay is counted in whole seconds from the painting's end.
    m_timer2Enabled = true;
    if (!m_timersByHand)
        m_timer2.start();
}

void frmMain::timer2Tick()
{
    // The count is the window's own while the worker reads the next picture ahead; the ticks
    // while a change is under way run past the delay and change nothing.
    if (m_closed || !m_timer2Enabled || !m_cycle.countTick())
        return;
    if (m_loadedAhead) {
        switchToLoadedAhead();
    } else if (m_job == Job::LoadingAhead) {
        // Still reading: the painting starts as soon as it is read.
        m_paintWhenLoaded = true;
    } else if (!m_worker.isBusy()) {
        // Nothing was read ahead (the painting before had no technique to run).
        m_cycle.selectNext();
        ChangePic();
        ClickPaint();
    }
}

void frmMain::activate()
{
    const QPoint cursor = QCursor::pos();
    m_mouseRule.activate({ cursor.x(), cursor.y() });
    if (!m_timersByHand && !isOtherScreen()) {
        if (m_settings.calendarShown())
            m_timer1.start();
        m_timer3.start();
        m_timerMidi.start();
    }
    ClickPaint();
}

void frmMain::CloseDown()
{
    if (m_closed)
        return;
    m_closed = true;
    m_frameTimer.stop();
    m_timer1.stop();
    m_timer2.stop();
    m_timer3.stop();
    m_timerMidi.stop();
    m_timer2Enabled = false;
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

qreal frmMain::deviceRatio() const
{
    return devicePixelRatioF();
}

QRect frmMain::canvasDeviceRect() const
{
    return QRect(m_canvasOrigin, m_canvas.size());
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
    centreCanvas();
    if (!m_picCal->isHidden())
        m_picCal->move(CalendarBarLeft, height() - CalendarBarSize.height());
}

void frmMain::centreCanvas()
{
    // Centred in device pixels, so the picture keeps its natural size on a scaled screen too. A
    // half pixel goes to the left and the top.
    const qreal ratio = deviceRatio();
    const QSize screen(qRound(width() * ratio), qRound(height() * ratio));
    const QSize picture = m_canvas.size();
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
            painter.drawImage(QPointF(m_canvasOrigin) / deviceRatio(), m_canvas.image());
    }
}

void frmMain::reportProblem(const QString& line)
{
    report(line);
    m_problems.append(line);
    showProblems();
}

void frmMain::showProblems()
{
    // Inside a host nobody reads the error output, and leaving would only make the host start
    // the run again: the problems are shown where the run paints.
    if (m_kind != WindowKind::InsideHost)
        return;
    if (m_problems.isEmpty()) {
        if (m_problemLine)
            m_problemLine->hide();
        return;
    }
    if (!m_problemLine) {
        m_problemLine = new QLabel(this);
        // Paths and file errors are shown as they are, never read as markup.
        m_problemLine->setTextFormat(Qt::PlainText);
        m_problemLine->setAutoFillBackground(true);
        QPalette linePalette = m_problemLine->palette();
        linePalette.setColor(QPalette::Window, Qt::black);
        linePalette.setColor(QPalette::WindowText, Qt::white);
        m_problemLine->setPalette(linePalette);
        m_problemLine->setContentsMargins(4, 2, 4, 2);
    }
    m_problemLine->setText(m_problems.join(u'\n'));
    m_problemLine->adjustSize();
    m_problemLine->move(0, 0);
    m_problemLine->show();
    m_problemLine->raise();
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
    if (overCanvas(event->position()))
        return;
    if (isOtherScreen())
        m_forwarding.close();
    else if (takesInput())
        CloseDown();
}

void frmMain::mouseDoubleClickEvent(QMouseEvent*)
{
    // A double-click ends the run on the picture as well as on the background.
    if (isOtherScreen())
        m_forwarding.close();
    else if (takesInput())
        CloseDown();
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
