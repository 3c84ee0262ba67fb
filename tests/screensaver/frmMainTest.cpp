#include "platform/qt/screensaver/frmMain.h"

#include "StalledFolder.h"
#include "music/NullMidiPlayer.h"
#include "painting/SeededRandomSource.h"
#include "platform/qt/screensaver/BuiltInPicture.h"
#include "platform/qt/screensaver/PictureLoader.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "platform/qt/system/TerminationSignal.h"
#include "screensaver/ManualClock.h"
#include "screensaver/SettingsOverrides.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace canvasfall;
using namespace std::chrono_literals;

namespace {

// One run of the screensaver over its own store and data folder, with a clock and timers that
// move only when the test says so.
class Run {
public:
    Run()
        : store(files, PathBytes::toPath(folder.filePath(QStringLiteral("config/Canvasfall.ini"))))
        , data(files, PathBytes::toPath(folder.filePath(QStringLiteral("data"))),
              PathBytes::toPath(folder.filePath(QStringLiteral("share"))))
    {
    }

    // Stores values as the dialog would have left them, so the first-run rule keeps them.
    void set(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        store.write(Key::SetReg, "2");
        for (const auto& [key, value] : values)
            store.write(key, value);
    }

    QString stored(const char* key) const { return QString::fromStdString(store.read(key, "")); }

    // The user's data folder, ending in a separator.
    QString dataPath() const { return PathBytes::fromPath(data.path()) + u'/'; }

    // A picture of noisy colours, so the painter has regions of every size to grow.
    QString picture(const char* name, QSize size, quint32 seed = 1)
    {
        QImage image(size, QImage::Format_RGB32);
        QRandomGenerator random(seed);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffffu));
        const QString path = dataPath() + QLatin1String(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        image.save(path);
        return path;
    }

    void list(const QStringList& entries)
    {
        data.pictureList().write(PathBytes::toByteList(entries));
    }

    frmMain& start(bool show = true)
    {
        window = std::make_unique<frmMain>(store, data, clock, random,
            std::make_unique<NullMidiPlayer>(), kind, SettingsOverrides(), wiring);
        if (countsEnds)
            window->setRunEnder([this] { ++ended; });
        if (show) {
            window->showOnScreens();
            if (!QTest::qWaitForWindowExposed(window.get()))
                qWarning("the window was not exposed");
        }
        return *window;
    }

    // Draws frames until the painting is done, moving the clock a frame each time.
    void finishPainting()
    {
        for (int frame = 0; window->isPainting() && frame < 100000; ++frame) {
            clock.advance(16ms);
            window->paintFrame();
        }
        QVERIFY(!window->isPainting());
    }

    // Inside a host's window, or covering the screen.
    frmMain::WindowKind kind = frmMain::WindowKind::FullScreen;
    // Timers, the picture worker's jobs and the walk of the list driven by the test; a test
    // that runs them as a real run does gives the defaults.
    RunWiring wiring { PictureWorker::Threading::CallersThread,
        PictureListWalker::Threading::CallersThread, RunWiring::Timers::Stopped, {},
        &PictureLoader::load };
    // The run's end counted in ended, or left to the window, which ends the event loop.
    bool countsEnds = true;

    QTemporaryDir folder;
    QtStoreFiles files;
    SettingsFile store;
    DataFolder data;
    ManualClock clock;
    SeededRandomSource random { 7 };
    std::unique_ptr<frmMain> window;
    int ended = 0;
};

QImage loaded(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class frmMainTest : public QObject {
    Q_OBJECT

private slots:
    void loadOnAnEmptyStoreUsesFirstRunValuesAndTheDefaultPicture();
    void backgroundFollowsTheSetting_data();
    void backgroundFollowsTheSetting();
    void exitRules_data();
    void exitRules();
    void mouseMovesCountWithinTenSeconds();
    void aFinishedPaintingShowsThePictureExactlyCentred();
    void aLargerPictureIsShrunkOrCutAsChosen_data();
    void aLargerPictureIsShrunkOrCutAsChosen();
    void aListedFolderShowsItsPictures();
    void aStalledFolderWalkShowsWhatItCanAndTakesInWhatItFinds_data();
    void aStalledFolderWalkShowsWhatItCanAndTakesInWhatItFinds();
    void aFolderLeavesOutItsClutterWithoutALine_data();
    void aFolderLeavesOutItsClutterWithoutALine();
    void theRunEndsAtOnceWhileAFolderWalkIsStalled();
    void storedValuesOutsideTheDialogsRangesStillPaintChangeAndEnd();
    void aKeyEndsTheRunInTheMiddleOfAPass();
    void calendarLine();
    void gainingOrLosingTheFocusDrawsNothing();
    void clockAndTerminationAreHandledWhileAPictureDecodes();
    void problemLineInAHostShowsPathsAsPlainText_data();
    void problemLineInAHostShowsPathsAsPlainText();
};

void frmMainTest::loadOnAnEmptyStoreUsesFirstRunValuesAndTheDefaultPicture()
{
    Run run;
    const QString defaultPicture = run.picture("default.jpg", QSize(41, 30));
    frmMain& window = run.start(false);

    QCOMPARE(run.stored(Key::SetReg), QStringLiteral("2"));
    QCOMPARE(run.stored(Key::Speed), QStringLiteral("24080"));
    QVERIFY(!run.store.contains(Key::SoundOff));
    QCOMPARE(window.settings().technique, 1);
    QCOMPARE(window.settings().delaySeconds, 5);
    QCOMPARE(
        PathBytes::toTextList(window.pictureCycle().entries()), QStringList { defaultPicture });
    QCOMPARE(window.pictureCycle().nextIndex(), 0);
    QCOMPARE(window.currentPicture(), defaultPicture);
    QCOMPARE(window.loadedPicture().size(), QSize(41, 30));
    QCOMPARE(window.backgroundColor(), QColor(Qt::black));
    QVERIFY(window.calendarBar()->isHidden());
    // Nothing is painted before the window has been shown.
    QVERIFY(!window.isPainting());
    QVERIFY(!window.activated());
}

void frmMainTest::backgroundFollowsTheSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QColor>("colour");
    const QColor buttonFace = QApplication::palette().color(QPalette::Active, QPalette::Button);
    QTest::newRow("0 white") << "0" << QColor(Qt::white);
    QTest::newRow("1 black") << "1" << QColor(Qt::black);
    QTest::newRow("2 button face") << "2" << buttonFace;
    QTest::newRow("7 button face") << "7" << buttonFace;
}

void frmMainTest::backgroundFollowsTheSetting()
{
    QFETCH(QString, setting);
    QFETCH(QColor, colour);
    Run run;
    run.set({ { Key::BG, qPrintable(setting) } });
    QCOMPARE(run.start(false).backgroundColor(), colour);
}

void frmMainTest::exitRules_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("ends");
    QTest::newRow("click on the background") << "click"
                                             << "background" << true;
    QTest::newRow("double-click on the background") << "double-click"
                                                    << "background" << true;
    QTest::newRow("move over the background") << "move"
                                              << "background" << true;
    QTest::newRow("click on the picture") << "click"
                                          << "canvas" << false;
    QTest::newRow("double-click on the picture") << "double-click"
                                                 << "canvas" << true;
    QTest::newRow("move over the picture") << "move"
                                           << "canvas" << false;
    QTest::newRow("click on the clock line") << "click"
                                             << "calendar" << false;
    QTest::newRow("double-click on the clock line") << "double-click"
                                                    << "calendar" << false;
    QTest::newRow("move over the clock line") << "move"
                                              << "calendar" << false;
    QTest::newRow("Escape") << "key Escape"
                            << "" << true;
    QTest::newRow("Shift alone") << "key Shift"
                                 << "" << true;
    QTest::newRow("S starts the music") << "key S"
                                        << "" << false;
    QTest::newRow("N skips a song") << "key N"
                                    << "" << false;
    QTest::newRow("Q stops the music") << "key Q"
                                       << "" << false;
}

void frmMainTest::exitRules()
{
    QFETCH(QString, event);
    QFETCH(QString, where);
    QFETCH(bool, ends);
    Run run;
    run.set({ { Key::MouseSen, "2" }, { Key::Calendar, "1" }, { Key::Speed, "1" } });
    run.list({ run.picture("a.png", QSize(300, 200)) });
    frmMain& window = run.start();
    QWindow* handle = window.windowHandle();

    const QPoint position = where == u"canvas" ? window.rect().center()
        : where == u"calendar"                 ? window.calendarBar()->geometry().center()
                                               : QPoint(20, 20);
    if (event == u"click") {
        QTest::mouseClick(handle, Qt::LeftButton, {}, position);
    } else if (event == u"double-click") {
        QTest::mouseDClick(handle, Qt::LeftButton, {}, position);
    } else if (event == u"move") {
        QTest::mouseMove(handle, position + QPoint(1, 1));
        QTest::mouseMove(handle, position);
    } else {
        const QString keyName = event.mid(4);
        const Qt::Key key = keyName == u"Escape" ? Qt::Key_Escape
            : keyName == u"Shift"                ? Qt::Key_Shift
                                  : Qt::Key(Qt::Key_A + (keyName.at(0).unicode() - 'A'));
        QTest::keyClick(handle, key);
    }
    QCoreApplication::processEvents();
    QCOMPARE(run.ended > 0, ends);
    QCOMPARE(window.runEnded(), ends);
}

void frmMainTest::mouseMovesCountWithinTenSeconds()
{
    Run run;
    run.set({ { Key::MouseSen, "4" }, { Key::Speed, "1" } });
    run.list({ run.picture("a.png", QSize(50, 50)) });
    frmMain& window = run.start();
    QWindow* handle = window.windowHandle();

    // Move events that do not move the pointer are not moves.
    for (int i = 0; i < 6; ++i)
        QTest::mouseMove(handle, QPoint(30, 30));
    QTest::mouseMove(handle, QPoint(31, 30));
    QTest::mouseMove(handle, QPoint(32, 30));
    QCOMPARE(run.ended, 0);
    // The fourth move after a pause of 11 seconds still ends the run: it is counted before the
    // old window is cleared.
    run.clock.advance(11s);
    QTest::mouseMove(handle, QPoint(33, 30));
    QCOMPARE(run.ended, 1);
}

void frmMainTest::aFinishedPaintingShowsThePictureExactlyCentred()
{
    Run run;
    run.set({ { Key::Speed, "20000" }, { Key::BG, "0" }, { Key::Paint, "3" } });
    const QString path = run.picture("a.png", QSize(61, 40));
    run.list({ path });
    frmMain& window = run.start();
    QVERIFY(window.isPainting());
    run.finishPainting();

    const QRect expected(QPoint((800 - 61) / 2, (800 - 40) / 2), QSize(61, 40));
    QCOMPARE(window.canvasDeviceRect(), expected);
    QCOMPARE(window.canvas().image(), loaded(path));
    const QImage screen = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.copy(expected), loaded(path));
    for (const QPoint outside : { expected.topLeft() - QPoint(1, 1),
             expected.bottomRight() + QPoint(1, 1), QPoint(0, 0), QPoint(799, 799) })
        QCOMPARE(QColor(screen.pixel(outside)), QColor(Qt::white));
    QVERIFY(window.timer2Enabled());
    QCOMPARE(window.pictureCycle().delayTicks(), 0);
}

void frmMainTest::aLargerPictureIsShrunkOrCutAsChosen_data()
{
    // The offscreen screen is 800 x 800.
    QTest::addColumn<QString>("fit"); // empty: not stored
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("canvas");
    QTest::newRow("wide, shrunk by default") << "" << QSize(1600, 1000) << QRect(0, 150, 800, 500);
    QTest::newRow("tall, shrunk") << "1" << QSize(500, 2000) << QRect(300, 0, 200, 800);
    QTest::newRow("wide, natural size")
        << "0" << QSize(1600, 1000) << QRect(-400, -100, 1600, 1000);
    QTest::newRow("one side larger, natural size")
        << "0" << QSize(801, 300) << QRect(-1, 250, 801, 300);
    QTest::newRow("as large as the screen, shrunk")
        << "1" << QSize(800, 800) << QRect(0, 0, 800, 800);
}

void frmMainTest::aLargerPictureIsShrunkOrCutAsChosen()
{
    QFETCH(QString, fit);
    QFETCH(QSize, picture);
    QFETCH(QRect, canvas);
    Run run;
    run.set({ { Key::Speed, "30000" } });
    if (!fit.isEmpty())
        run.store.write(Key::Fit, fit.toStdString());
    const QString path = run.picture("big.png", picture);
    run.list({ path });
    frmMain& window = run.start();
    run.finishPainting();

    QCOMPARE(window.canvasDeviceRect(), canvas);
    const FitMode mode
        = fit == QLatin1String("0") ? FitMode::NaturalSize : FitMode::ShrinkLargerThanScreen;
    const QImage expected = PictureLoader::load(path, { 800, 800 }, mode).image;
    QCOMPARE(window.canvas().image(), expected.convertToFormat(QImage::Format_RGB32));
}

// The folder is read when the run starts: its pictures and its subfolder's stand in its place,
// in natural order, the hidden one left out, and the cycle goes through them.
void frmMainTest::aListedFolderShowsItsPictures()
{
    Run run;
    // The folder's pictures are small, to paint quickly: none is left out for its size.
    run.set({ { Key::Speed, "30000" }, { Key::Delay, "1" }, { Key::MinPictureSize, "0" } });
    const QStringList inOrder { run.picture("album/p2.png", QSize(30, 20), 1),
        run.picture("album/p10.png", QSize(20, 30), 2),
        run.picture("album/sub/q.png", QSize(25, 25), 3), run.picture("c.png", QSize(21, 21), 4) };
    run.picture("album/.hidden.png", QSize(9, 9), 5);
    run.list({ run.dataPath() + "album", inOrder.back() });
    frmMain& window = run.start();

    QCOMPARE(PathBytes::toTextList(window.pictureCycle().entries()), inOrder);
    QStringList shown { window.currentPicture() };
    while (shown.size() < inOrder.size()) {
        run.finishPainting();
        window.timer2Tick();
        shown.append(window.currentPicture());
    }
    QCOMPARE(shown, inOrder);
}

void frmMainTest::aStalledFolderWalkShowsWhatItCanAndTakesInWhatItFinds_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("defaultPicture");
    QTest::addColumn<QString>("shownWhileWalking");
    QTest::newRow("a listed file") << QStringList { "album", "c.png" } << true << "c.png";
    QTest::newRow("the default picture") << QStringList { "album" } << true << "default.jpg";
    QTest::newRow("the built-in picture") << QStringList { "album" } << false << "";
}

// The window covers the screen and paints while a listed folder cannot be read: the list's files
// as soon as they are known, else the default or the built-in picture. When the walk ends, the
// whole list comes in.
void frmMainTest::aStalledFolderWalkShowsWhatItCanAndTakesInWhatItFinds()
{
    QFETCH(QStringList, list);
    QFETCH(bool, defaultPicture);
    QFETCH(QString, shownWhileWalking);
    Run run;
    run.set({ { Key::Speed, "20000" }, { Key::Delay, "1" }, { Key::MinPictureSize, "0" } });
    QStringList whole { run.picture("album/p1.png", QSize(30, 20), 1),
        run.picture("album/p2.png", QSize(20, 30), 2) };
    const QString file = run.picture("c.png", QSize(25, 25), 3);
    if (list.contains(u"c.png"))
        whole.append(file);
    if (defaultPicture)
        run.picture("default.jpg", QSize(41, 30), 4);
    QStringList entries;
    for (const QString& name : list)
        entries.append(run.dataPath() + name);
    run.list(entries);
    const auto stalled = StalledFolder::at(run.dataPath() + QStringLiteral("album"));
    const auto release = qScopeGuard([&] { stalled->letGo(); });

    run.wiring.walk = PictureListWalker::Threading::OwnThread;
    run.wiring.listing = StalledFolder::listing(stalled);
    frmMain& window = run.start();
    QTRY_VERIFY(stalled->waiting());
    const QString expected
        = shownWhileWalking.isEmpty() ? BuiltInPicture::name() : run.dataPath() + shownWhileWalking;
    QTRY_COMPARE(window.currentPicture(), expected);
    QVERIFY(window.isPainting());
    run.finishPainting();
    // The delay runs out; the window goes on with what it has.
    window.timer2Tick();
    QCOMPARE(window.currentPicture(), expected);
    QVERIFY(window.walkingFolders());

    stalled->letGo();
    QTRY_VERIFY(!window.walkingFolders());
    QCOMPARE(PathBytes::toTextList(window.pictureCycle().entries()), whole);
}

void frmMainTest::aFolderLeavesOutItsClutterWithoutALine_data()
{
    QTest::addColumn<QString>("minimum"); // empty: not stored
    QTest::addColumn<QByteArray>("excludedFile"); // "%1": the album's path
    QTest::addColumn<QStringList>("shown"); // in the album, in order
    QTest::addColumn<QString>("problem"); // a part of the error output; empty: nothing
    QTest::newRow("by default") << "" << QByteArray("\"%1/junk\"\r\n")
                                << QStringList { "b.png", "c.png" } << "";
    QTest::newRow("without a minimum") << "0" << QByteArray("\"%1/junk\"\r\n")
                                       << QStringList { "a-icon.png", "b.png", "c.png" } << "";
    QTest::newRow("a damaged file of excluded folders")
        << "200" << QByteArray("junk\r\n") << QStringList { "b.png", "c.png", "junk/d.png" }
        << "ignoring the excluded folders";
}

// A run over a folder: thumbnails' folders, folders the person excluded and pictures smaller
// than the minimum are passed over; only a file of excluded folders it cannot use is reported,
// in one line of the error output.
void frmMainTest::aFolderLeavesOutItsClutterWithoutALine()
{
    QFETCH(QString, minimum);
    QFETCH(QByteArray, excludedFile);
    QFETCH(QStringList, shown);
    QFETCH(QString, problem);
    Run run;
    if (minimum.isEmpty())
        run.set({ { Key::Speed, "30000" }, { Key::Delay, "1" } });
    else
        run.set({ { Key::Speed, "30000" }, { Key::Delay, "1" },
            { Key::MinPictureSize, qPrintable(minimum) } });
    const QString album = run.dataPath() + QStringLiteral("album");
    run.picture("album/a-icon.png", QSize(199, 199), 1);
    run.picture("album/b.png", QSize(200, 200), 2);
    run.picture("album/c.png", QSize(200, 240), 3);
    run.picture("album/junk/d.png", QSize(200, 200), 4);
    run.picture("album/@eaDir/b.png/SYNOPHOTO_THUMB_XL.png", QSize(200, 200), 5);
    run.picture("album/.thumbnails/e.png", QSize(200, 200), 6);
    run.list({ album });
    QFile excluded(run.dataPath() + QStringLiteral("Excluded.txt"));
    QVERIFY(excluded.open(QIODevice::WriteOnly));
    excluded.write(QString::fromUtf8(excludedFile).arg(album).toUtf8());
    excluded.close();
    // The error output, into a file while the run starts and shows its pictures.
    std::fflush(stderr);
    QTemporaryFile errors;
    QVERIFY(errors.open());
    const int savedErrors = ::dup(2);
    ::dup2(errors.handle(), 2);
    const auto restore = qScopeGuard([&] {
        std::fflush(stderr);
        ::dup2(savedErrors, 2);
        ::close(savedErrors);
    });
    frmMain& window = run.start();

    QStringList seen { window.currentPicture() };
    while (seen.size() < shown.size() * 2) {
        run.finishPainting();
        window.timer2Tick();
        seen.append(window.currentPicture());
    }
    QStringList expected;
    for (const QString& name : shown)
        expected.append(album + u'/' + name);
    QCOMPARE(seen, expected + expected);
    std::fflush(stderr);
    errors.seek(0);
    const QString output = QString::fromUtf8(errors.readAll());
    if (problem.isEmpty()) {
        QCOMPARE(output, QString());
    } else {
        QCOMPARE(output.count(u'\n'), 1);
        QVERIFY2(output.contains(problem), qPrintable(output));
    }
}

// SIGTERM ends the run while the walk waits on a folder, and the process does not wait for it.
void frmMainTest::theRunEndsAtOnceWhileAFolderWalkIsStalled()
{
    Run run;
    run.countsEnds = false;
    run.set({ { Key::Speed, "30000" } });
    const QString album = run.dataPath() + QStringLiteral("album");
    run.picture("album/p1.png", QSize(30, 20));
    run.list({ album });
    const auto stalled = StalledFolder::at(album);
    const auto release = qScopeGuard([&] { stalled->letGo(); });

    run.wiring.walk = PictureListWalker::Threading::OwnThread;
    run.wiring.listing = StalledFolder::listing(stalled);
    frmMain& window = run.start(false);
    int processEnded = 0;
    bool walkWaited = false;
    window.setProcessEnder([&] {
        ++processEnded;
        walkWaited = stalled->waiting();
    });
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &window, &frmMain::CloseDown);
    window.showOnScreens();
    QTRY_VERIFY(stalled->waiting());

    ::kill(::getpid(), SIGTERM);
    QTRY_COMPARE(processEnded, 1);
    QVERIFY(walkWaited);
    QVERIFY(window.runEnded());
}

void frmMainTest::storedValuesOutsideTheDialogsRangesStillPaintChangeAndEnd()
{
    // The dialog shows these as Dark to Light, 1 second and 2 moves; the run does the same
    // instead of painting nothing, never changing the picture and never ending on the mouse.
    Run run;
    run.set({ { Key::Paint, "7" }, { Key::Delay, "0" }, { Key::MouseSen, "0" },
        { Key::Speed, "20000" } });
    const QStringList entries { run.picture("a.png", QSize(30, 20), 1),
        run.picture("b.png", QSize(20, 30), 2) };
    run.list(entries);
    frmMain& window = run.start();
    QVERIFY(window.isPainting());
    run.finishPainting();
    QVERIFY(window.timer2Enabled());
    window.timer2Tick();
    QCOMPARE(window.currentPicture(), entries[1]);
    QVERIFY(window.isPainting());

    // Two moves over the background, each to a place the pointer is not at.
    QWindow* handle = window.windowHandle();
    const QPoint first
        = handle->mapFromGlobal(QCursor::pos()) == QPoint(10, 10) ? QPoint(12, 10) : QPoint(10, 10);
    QTest::mouseMove(handle, first);
    QCOMPARE(run.ended, 0);
    QTest::mouseMove(handle, first + QPoint(1, 0));
    QCOMPARE(run.ended, 1);
}

void frmMainTest::aKeyEndsTheRunInTheMiddleOfAPass()
{
    Run run;
    run.set({ { Key::Speed, "1" }, { Key::Filter, "0" } });
    const QString path = run.picture("a.png", QSize(60, 60));
    run.list({ path });
    frmMain& window = run.start();
    for (int frame = 0; frame < 5; ++frame) {
        run.clock.advance(16ms);
        window.paintFrame();
    }
    QVERIFY(window.isPainting());
    const QImage midPass = window.canvas().image();
    QVERIFY(midPass != loaded(path));

    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    QCOMPARE(run.ended, 1);
    // Nothing is painted after the end, however much time passes.
    run.clock.advance(1h);
    window.paintFrame();
    window.timer2Tick();
    QCOMPARE(window.canvas().image(), midPass);
    QCOMPARE(run.ended, 1);
}

// A widget with a focus frame draws itself whole when the focus comes or goes; this window has
// none, and at the start of a run such a frame came while the first picture was being captured.
void frmMainTest::gainingOrLosingTheFocusDrawsNothing()
{
    Run run;
    run.picture("default.jpg", QSize(41, 30));
    frmMain& window = run.start();
    QCoreApplication::processEvents();

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    window.installEventFilter(&counter);
    for (QEvent::Type type : { QEvent::FocusIn, QEvent::FocusOut }) {
        QFocusEvent focus(type, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(&window, &focus);
        QCoreApplication::processEvents();
    }
    QCOMPARE(counter.paints, 0);
}

void frmMainTest::calendarLine()
{
    Run run;
    run.set({ { Key::Calendar, "1" } });
    frmMain& window = run.start();
    const QWidget* bar = window.calendarBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->geometry(), QRect(3, window.height() - 25, 271, 25));
    QVERIFY(window.calendarLabel()->text().isEmpty());
    window.timer1Tick();
    const QLabel* label = window.calendarLabel();
    QVERIFY(label->text().contains(QStringLiteral(" --- ")));
    // However long the line is in the user's language, it is never cut off.
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
}

void frmMainTest::clockAndTerminationAreHandledWhileAPictureDecodes()
{
    // The next picture's decode goes on until the test lets it end, and ends however the test
    // does, so the window's worker is not waited for in vain.
    std::atomic<bool> decoding = false;
    QSemaphore letGo;
    Run run;
    const auto release = qScopeGuard([&] { letGo.release(); });
    run.wiring = {};
    // A delay the real timer never reaches while the test runs.
    run.set({ { Key::Speed, "30000" }, { Key::Delay, "300" }, { Key::MouseSen, "20" },
        { Key::Calendar, "1" } });
    const QString first = run.picture("a.png", QSize(30, 20), 1);
    const QString second = run.picture("b.png", QSize(20, 30), 2);
    run.list({ first, second });
    run.wiring.read
        = [&](const QString& path, PixelSize screen, FitMode fit, PictureBudget budget) {
              if (path == second) {
                  decoding = true;
                  // Bounded, so that a window that decoded on its own thread would fail here, not
                  // hang.
                  letGo.tryAcquire(1, 60000);
                  decoding = false;
              }
              return PictureLoader::load(path, screen, fit, budget);
          };
    frmMain& window = run.start(false);
    window.showOnScreens();
    // The first picture is painted as in a real run; then the second is read ahead.
    QTRY_VERIFY(window.timer2Enabled());
    QTRY_VERIFY(decoding);

    // The clock line's timer runs meanwhile.
    bool ticked = false;
    QTimer::singleShot(0, &window, [&] {
        window.timer1Tick();
        ticked = decoding;
    });
    QTRY_VERIFY(ticked);
    QVERIFY(!window.calendarLabel()->text().isEmpty());

    // SIGTERM reaches the run the way a host sends it, and is handled during the decode.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &window, &frmMain::CloseDown);
    bool endedWhileDecoding = false;
    window.setRunEnder([&] {
        endedWhileDecoding = decoding;
        ++run.ended;
    });
    ::kill(::getpid(), SIGTERM);
    QTRY_COMPARE(run.ended, 1);
    QVERIFY(endedWhileDecoding);

    // The picture that arrives after the end is neither shown nor painted.
    letGo.release();
    QTRY_VERIFY(!window.preparingPicture());
    QCOMPARE(window.currentPicture(), first);
    QVERIFY(!window.isPainting());
}

void frmMainTest::problemLineInAHostShowsPathsAsPlainText_data()
{
    QTest::addColumn<QString>("markup");
    QTest::newRow("bold") << "<b>bold</b>";
    QTest::newRow("picture") << "<img src='file://%1'>";
    QTest::newRow("entity") << "&lt;i&gt;";
}

void frmMainTest::problemLineInAHostShowsPathsAsPlainText()
{
    QFETCH(QString, markup);
    Run run;
    run.kind = frmMain::WindowKind::InsideHost;
    run.set({ { Key::Speed, "30000" }, { Key::Delay, "1" } });
    const QString first = run.picture("a.png", QSize(30, 20), 1);
    const QString other = run.picture("other.png", QSize(60, 60), 2);
    const QString missing = QStringLiteral("/x/%1.jpg").arg(markup.arg(other));
    run.list({ first, missing, run.picture("c.png", QSize(20, 30), 3) });
    frmMain& window = run.start();
    QVERIFY(!window.problemLine() || window.problemLine()->isHidden());

    // The missing entry is skipped for the next one, and the line says why, with the path as it
    // is written in the list.
    run.finishPainting();
    window.timer2Tick();
    const QLabel* line = window.problemLine();
    QVERIFY(line && line->isVisible());
    QCOMPARE(line->textFormat(), Qt::PlainText);
    const QString expected = QStringLiteral("cannot show %1: no such file").arg(missing);
    QCOMPARE(line->text(), expected);
    const QFontMetrics metrics(line->font());
    QVERIFY(line->width() >= metrics.horizontalAdvance(expected));
    QVERIFY(line->height() < 2 * metrics.lineSpacing());

    // A later picture that shows without a problem takes the line away, and it stays away when
    // the entry, reported once, is skipped again.
    for (int change = 0; change < 2; ++change) {
        run.finishPainting();
        window.timer2Tick();
        QVERIFY(line->isHidden());
    }
    QCOMPARE(window.currentPicture(), run.dataPath() + QStringLiteral("c.png"));
}

QTEST_MAIN(frmMainTest)
#include "frmMainTest.moc"
