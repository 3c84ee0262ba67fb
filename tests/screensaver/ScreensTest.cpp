// The run on unusual screens, through the offscreen platform's screen configuration: several
// monitors (the picture on the primary one, the background on the others) and a scale factor of
// 2 (the picture at its natural size in device pixels, exactly centred). CTest runs this twice,
// once per configuration; each case skips itself on the other.

#include "music/NullMidiPlayer.h"
#include "painting/SeededRandomSource.h"
#include "platform/qt/screensaver/frmMain.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "screensaver/ManualClock.h"
#include "store/PictureListFile.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QGuiApplication>
#include <QRandomGenerator>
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
    void otherMonitorsTakeInputLikeTheBackground_data();
    void otherMonitorsTakeInputLikeTheBackground();
    void pictureKeepsItsDevicePixelsOnAScaledScreen();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QtStoreFiles m_files;
    std::unique_ptr<SettingsFile> m_store;
    ManualClock m_clock;
    SeededRandomSource m_random { 3 };
    std::unique_ptr<frmMain> m_window;
    QImage m_picture;
    int m_ended = 0;
};

void ScreensTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsFile>(
        m_files, PathBytes::toPath(m_folder->filePath(QStringLiteral("Canvasfall.ini"))));
    for (const auto& [key, value] : { std::pair { Key::SetReg, "2" }, { Key::Speed, "30000" },
             { Key::BG, "0" }, { Key::Paint, "0" }, { Key::MouseSen, "2" } })
        m_store->write(key, value);
    m_picture = QImage(61, 40, QImage::Format_RGB32);
    QRandomGenerator random(9);
    for (int y = 0; y < m_picture.height(); ++y)
        for (int x = 0; x < m_picture.width(); ++x)
            m_picture.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffffu));
    const QString path = m_folder->filePath(QStringLiteral("picture.png"));
    m_picture.save(path);
    const DataFolder data(
        m_files, PathBytes::toPath(m_folder->path()), PathBytes::toPath(m_folder->path()));
    data.pictureList().write({ PathBytes::toBytes(path).toStdString() });

    m_ended = 0;
    m_window = std::make_unique<frmMain>(
        *m_store, data, m_clock, m_random, std::make_unique<NullMidiPlayer>());
    m_window->setRunEnder([this] { ++m_ended; });
    m_window->driveTimersByHand();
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
    m_window->showOnScreens();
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

void ScreensTest::otherMonitorsTakeInputLikeTheBackground_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("ends");
    QTest::newRow("click") << "click" << true;
    QTest::newRow("double-click") << "double-click" << true;
    QTest::newRow("moves") << "moves" << true;
    QTest::newRow("Escape") << "Escape" << true;
    QTest::newRow("N for the music") << "N" << false;
}

void ScreensTest::otherMonitorsTakeInputLikeTheBackground()
{
    QFETCH(QString, input);
    QFETCH(bool, ends);
    if (QGuiApplication::screens().size() < 2)
        QSKIP("needs a configuration with several screens");
    m_window->showOnScreens();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QWindow* side = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window != m_window->windowHandle()
            && window->geometry() == QGuiApplication::screens().at(1)->geometry())
            side = window;
    }
    QVERIFY(side);
    if (input == u"click") {
        QTest::mouseClick(side, Qt::LeftButton, {}, QPoint(10, 10));
    } else if (input == u"double-click") {
        QTest::mouseDClick(side, Qt::LeftButton, {}, QPoint(10, 10));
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
