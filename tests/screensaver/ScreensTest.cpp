// The run on unusual screens, through the offscreen platform's screen configuration: several
// monitors (each painting pictures of its own, or the background alone) and a scale factor of
// 2 (the picture at its natural size in device pixels, exactly centred). CTest runs this twice,
// once per configuration; each case skips itself on the other.

#include "StalledFolder.h"
#include "music/NullMidiPlayer.h"
#include "painting/SeededRandomSource.h"
#include "platform/qt/screensaver/BuiltInPicture.h"
#include "platform/qt/screensaver/frmMain.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "screensaver/ManualClock.h"
#include "store/PictureListFile.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QDir>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace canvasfall;
using namespace std::chrono_literals;

class ScreensTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyMonitorIsCovered();
    void everyMonitorPaintsAPictureOfItsOwn();
    void everyMonitorTakesInTheWholeListWhenTheWalkEnds();
    void otherMonitorsTakeInputLikeTheBackground_data();
    void otherMonitorsTakeInputLikeTheBackground();
    void pictureKeepsItsDevicePixelsOnAScaledScreen();

private:
    // A new run over the store and the list as they are now, its timers, picture jobs and walk
    // driven by the test unless wiring says otherwise.
    void startRun(RunWiring wiring = byHand());
    static RunWiring byHand()
    {
        return { PictureWorker::Threading::CallersThread,
            PictureListWalker::Threading::CallersThread, RunWiring::Timers::Stopped, {},
            &PictureLoader::load };
    }
    QImage makePicture(QSize size, quint32 seed, const QString& name);
    // Paints every window of the run to the end of its picture.
    void paintToTheEnd();

    std::unique_ptr<QTemporaryDir> m_folder;
    QtStoreFiles m_files;
    std::unique_ptr<SettingsFile> m_store;
    ManualClock m_clock;
    SeededRandomSource m_random { 3 };
    std::unique_ptr<frmMain> m_window;
    QImage m_picture;
    int m_ended = 0;
    QString m_picturePath;
};

void ScreensTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsFile>(
        m_files, PathBytes::toPath(m_folder->filePath(QStringLiteral("Canvasfall.ini"))));
    for (const auto& [key, value] : { std::pair { Key::SetReg, "2" }, { Key::Speed, "30000" },
             { Key::BG, "0" }, { Key::Paint, "0" }, { Key::MouseSen, "2" },
             // The folders' pictures are small, to paint quickly.
             { Key::MinPictureSize, "0" } })
        m_store->write(key, value);
    m_picture = makePicture(QSize(61, 40), 9, QStringLiteral("picture.png"));
    m_picturePath = m_folder->filePath(QStringLiteral("picture.png"));
    const DataFolder data(
        m_files, PathBytes::toPath(m_folder->path()), PathBytes::toPath(m_folder->path()));
    data.pictureList().write({ PathBytes::toBytes(m_picturePath).toStdString() });
    startRun();
}

QImage ScreensTest::makePicture(QSize size, quint32 seed, const QString& name)
{
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffffu));
    picture.save(m_folder->filePath(name));
    return picture;
}

void ScreensTest::startRun(RunWiring wiring)
{
    m_window.reset();
    const DataFolder data(
        m_files, PathBytes::toPath(m_folder->path()), PathBytes::toPath(m_folder->path()));
    m_ended = 0;
    m_window = std::make_unique<frmMain>(*m_store, data, m_clock, m_random,
        std::make_unique<NullMidiPlayer>(), frmMain::WindowKind::FullScreen, SettingsOverrides(),
        std::move(wiring));
    m_window->setRunEnder([this] { ++m_ended; });
}

void ScreensTest::paintToTheEnd()
{
    std::vector<frmMain*> windows { m_window.get() };
    for (frmMain* other : m_window->paintingScreens())
        windows.push_back(other);
    for (int frame = 0; frame < 1000; ++frame) {
        bool painting = false;
        m_clock.advance(16ms);
        for (frmMain* window : windows) {
            painting = painting || window->isPainting();
            window->paintFrame();
        }
        if (!painting)
            return;
    }
    QFAIL("the paintings did not end");
}

void ScreensTest::cleanup()
{
    m_window.reset();
}

void ScreensTest::everyMonitorIsCovered()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs a configuration with several screens");
    m_store->write(Key::AllScreens, "0");
    startRun();
    m_window->showOnScreens();
    QVERIFY(m_window->paintingScreens().empty());
    // A window alone paints: it has the run's whole memory.
    QCOMPARE(m_window->memoryBudget().paintingWindows(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->geometry(), QGuiApplication::primaryScreen()->geometry());

    // Each other screen has a window of its own, in the background colour.
    QList<QWidget*> others;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != m_window.get() && widget->isVisible())
            others.append(widget);
    }
    QCOMPARE(others.size(), screens.size() - 1);
    for (QScreen* screen : screens) {
        if (screen == QGuiApplication::primaryScreen())
            continue;
        const auto covering = std::find_if(others.begin(), others.end(),
            [&](QWidget* widget) { return widget->geometry() == screen->geometry(); });
        QVERIFY2(covering != others.end(), qPrintable(screen->name()));
        QCOMPARE(QColor((*covering)->grab().toImage().pixel(5, 5)), QColor(Qt::white));
    }
}

// Two pictures, one for each monitor, and one that cannot be shown; the clock line on the
// primary monitor alone.
void ScreensTest::everyMonitorPaintsAPictureOfItsOwn()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs a configuration with several screens");
    const QImage second = makePicture(QSize(50, 30), 10, QStringLiteral("second.png"));
    const QString secondPath = m_folder->filePath(QStringLiteral("second.png"));
    const DataFolder data(
        m_files, PathBytes::toPath(m_folder->path()), PathBytes::toPath(m_folder->path()));
    data.pictureList().write({ PathBytes::toBytes(m_picturePath).toStdString(),
        PathBytes::toBytes(secondPath).toStdString(),
        PathBytes::toBytes(m_folder->filePath(QStringLiteral("gone.png"))).toStdString() });
    m_store->write(Key::Calendar, "1");
    startRun(); // AllScreens is missing: every monitor paints

    m_window->showOnScreens();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->paintingScreens().size(), std::size_t(screens.size() - 1));
    frmMain* side = m_window->paintingScreens().front();
    // The run's memory is shared among the windows that paint, the same way in each.
    QCOMPARE(m_window->memoryBudget().paintingWindows(), int(screens.size()));
    QCOMPARE(side->memoryBudget().paintingWindows(), int(screens.size()));
    QVERIFY(QTest::qWaitForWindowExposed(side));
    QCOMPARE(side->geometry(), screens.at(1)->geometry());
    paintToTheEnd();

    QCOMPARE(m_window->currentPicture(), m_picturePath);
    QCOMPARE(side->currentPicture(), secondPath);
    // Centred on its own monitor, painted whole.
    const QSize sideSize = screens.at(1)->geometry().size();
    const QRect expected(
        QPoint((sideSize.width() - 50) / 2, (sideSize.height() - 30) / 2), QSize(50, 30));
    QCOMPARE(side->canvasDeviceRect(), expected);
    const QImage shown = side->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.copy(expected), second);
    QCOMPARE(QColor(shown.pixel(5, 5)), QColor(Qt::white));
    QVERIFY(m_window->calendarBar()->isVisible());
    QVERIFY(!side->calendarBar()->isVisible());

    // Each monitor goes on through the list at its own pace, skipping what cannot be shown; its
    // problems go to the error output, as the primary monitor's do, never onto the screen.
    side->timer2Tick();
    paintToTheEnd();
    QCOMPARE(side->currentPicture(), m_picturePath);
    QCOMPARE(m_window->currentPicture(), m_picturePath);
    QVERIFY(!side->problemLine());

    // The run ends on every monitor at once.
    m_window->CloseDown();
    QCOMPARE(m_ended, 1);
    QVERIFY(side->runEnded());
}

// The list's folders are walked once for every monitor: while the walk waits on a folder each
// monitor paints the stand-in, and when it ends each goes through the whole list, the other
// monitor a step further on than the primary one, as from the start of a run.
void ScreensTest::everyMonitorTakesInTheWholeListWhenTheWalkEnds()
{
    if (QGuiApplication::screens().size() < 2)
        QSKIP("needs a configuration with several screens");
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("album")));
    QStringList pictures;
    for (const char* name : { "album/p1.png", "album/p2.png", "album/p3.png" }) {
        makePicture(QSize(30, 20), quint32(pictures.size()), QLatin1String(name));
        pictures.append(m_folder->filePath(QLatin1String(name)));
    }
    const QString album = m_folder->filePath(QStringLiteral("album"));
    const DataFolder data(
        m_files, PathBytes::toPath(m_folder->path()), PathBytes::toPath(m_folder->path()));
    data.pictureList().write({ PathBytes::toBytes(album).toStdString() });
    const auto stalled = StalledFolder::at(album);
    const auto release = qScopeGuard([&] { stalled->letGo(); });
    RunWiring wiring = byHand();
    wiring.walk = PictureListWalker::Threading::OwnThread;
    wiring.listing = StalledFolder::listing(stalled);
    startRun(std::move(wiring));

    m_window->showOnScreens();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(stalled->waiting());
    frmMain* side = m_window->paintingScreens().front();
    paintToTheEnd();
    QCOMPARE(m_window->currentPicture(), BuiltInPicture::name());
    QCOMPARE(side->currentPicture(), BuiltInPicture::name());

    stalled->letGo();
    QTRY_VERIFY(!m_window->walkingFolders());
    QCOMPARE(PathBytes::toTextList(m_window->pictureCycle().entries()), pictures);
    QCOMPARE(side->pictureCycle().entries(), m_window->pictureCycle().entries());
    paintToTheEnd();
    QCOMPARE(m_window->currentPicture(), pictures[0]);
    QCOMPARE(side->currentPicture(), pictures[1]);
}

void ScreensTest::otherMonitorsTakeInputLikeTheBackground_data()
{
    QTest::addColumn<bool>("paints");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("ends");
    for (const bool paints : { false, true }) {
        const char* kind = paints ? "painting" : "plain";
        QTest::addRow("%s: click", kind) << paints << "click" << true;
        QTest::addRow("%s: double-click", kind) << paints << "double-click" << true;
        QTest::addRow("%s: moves", kind) << paints << "moves" << true;
        QTest::addRow("%s: Escape", kind) << paints << "Escape" << true;
        QTest::addRow("%s: N for the music", kind) << paints << "N" << false;
    }
    // A click on the picture is no click on the background, there as on the primary monitor.
    QTest::addRow("painting: click on the picture") << true << "click on the picture" << false;
    QTest::addRow("painting: double-click on the picture")
        << true << "double-click on the picture" << true;
}

void ScreensTest::otherMonitorsTakeInputLikeTheBackground()
{
    QFETCH(bool, paints);
    QFETCH(QString, input);
    QFETCH(bool, ends);
    if (QGuiApplication::screens().size() < 2)
        QSKIP("needs a configuration with several screens");
    m_store->write(Key::AllScreens, paints ? "1" : "0");
    startRun();
    m_window->showOnScreens();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QWindow* side = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window != m_window->windowHandle()
            && window->geometry() == QGuiApplication::screens().at(1)->geometry())
            side = window;
    }
    QVERIFY(side);
    const QPoint middle(side->width() / 2, side->height() / 2);
    if (input == u"click") {
        QTest::mouseClick(side, Qt::LeftButton, {}, QPoint(10, 10));
    } else if (input == u"double-click") {
        QTest::mouseDClick(side, Qt::LeftButton, {}, QPoint(10, 10));
    } else if (input == u"click on the picture") {
        QVERIFY(m_window->paintingScreens().front()->canvasDeviceRect().contains(middle));
        QTest::mouseClick(side, Qt::LeftButton, {}, middle);
    } else if (input == u"double-click on the picture") {
        QTest::mouseDClick(side, Qt::LeftButton, {}, middle);
    } else if (input == u"moves") {
        QTest::mouseMove(side, QPoint(20, 20));
        QTest::mouseMove(side, QPoint(21, 20));
    } else {
        QTest::keyClick(side, input == u"N" ? Qt::Key_N : Qt::Key_Escape);
    }
    QCOMPARE(m_ended > 0, ends);
}

void ScreensTest::pictureKeepsItsDevicePixelsOnAScaledScreen()
{
    if (QGuiApplication::primaryScreen()->devicePixelRatio() == 1.0)
        QSKIP("needs a configuration with a scaled screen");
    m_window->showOnScreens();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    for (int frame = 0; m_window->isPainting() && frame < 1000; ++frame) {
        m_clock.advance(16ms);
        m_window->paintFrame();
    }
    const qreal ratio = m_window->devicePixelRatioF();
    const QSize screen = (QSizeF(m_window->size()) * ratio).toSize();
    const QRect expected(
        QPoint((screen.width() - 61) / 2, (screen.height() - 40) / 2), QSize(61, 40));
    QCOMPARE(m_window->canvasDeviceRect(), expected);

    QImage shown = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    QCOMPARE(shown.size(), screen);
    QCOMPARE(shown.copy(expected), m_picture);
    QCOMPARE(QColor(shown.pixel(expected.topLeft() - QPoint(1, 1))), QColor(Qt::white));
    QCOMPARE(QColor(shown.pixel(expected.bottomRight() + QPoint(1, 1))), QColor(Qt::white));
}

QTEST_MAIN(ScreensTest)
#include "ScreensTest.moc"
