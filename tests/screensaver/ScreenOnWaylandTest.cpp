// Runs the real program under a headless sway of the test's own and looks at the output through
// grim: the run must cover the output full screen with the picture pixel-exact at its centred
// place, a key must end it, and the preview, which needs X11, must say so and end.

#include "HeadlessSway.h"
#include "WaitFor.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/PictureListFile.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

class ScreenOnWayland : public testing::Test {
protected:
    void SetUp() override
    {
        if (!sway.isRunning())
            FAIL() << qPrintable(sway.failure());
        program = sway.installProgram(QStringLiteral(CANVASFALL_PROGRAM));
        QDir().mkpath(sway.filePath(QStringLiteral("data")));
    }

    void set(std::initializer_list<std::pair<const char*, QString>> values)
    {
        QtStoreFiles files;
        SettingsFile store(files,
            PathBytes::toPath(sway.filePath(QStringLiteral("config/Canvasfall/Canvasfall.ini"))));
        store.write(Key::SetReg, "2");
        store.write(Key::Music, "0");
        store.write(Key::MouseSen, "0");
        for (const auto& [key, value] : values)
            store.write(key, value.toStdString());
    }

    // A picture of noisy colours, the only one in the list.
    QImage picture(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffffu));
        const QString path = sway.filePath(QStringLiteral("data/picture.png"));
        image.save(path);
        QtStoreFiles files;
        PictureListFile(files, PathBytes::toPath(sway.filePath(QStringLiteral("data/List.txt"))))
            .write({ PathBytes::toBytes(path).toStdString() });
        return image;
    }

    QMap<QString, QString> programEnvironment() const
    {
        return { { QStringLiteral("XDG_CONFIG_HOME"), sway.filePath(QStringLiteral("config")) },
            { QStringLiteral("CANVASFALL_DATA_DIR"), sway.filePath(QStringLiteral("data")) },
            { QStringLiteral("CANVASFALL_SHARE_DIR"), sway.filePath(QStringLiteral("share")) } };
    }

    QProcess& start(const QStringList& arguments)
    {
        return sway.start(program, arguments, programEnvironment());
    }

    HeadlessSway sway;
    QString program;
};

TEST_F(ScreenOnWayland, TheRunCoversTheOutputWithThePicturePixelExactAtItsCentre)
{
    set({ { Key::Speed, QStringLiteral("30000") }, { Key::BG, QStringLiteral("0") },
        { Key::Delay, QStringLiteral("300") } });
    const QImage expected = picture(QSize(37, 23));
    QProcess& run = start({ QStringLiteral("/s") });

    const QSize output = HeadlessSway::OutputSize;
    const QRect place(QPoint((output.width() - 37) / 2, (output.height() - 23) / 2), QSize(37, 23));
    QImage shot;
    EXPECT_TRUE(waitFor([&] {
        shot = sway.screenshot();
        return !shot.isNull() && shot.copy(place) == expected;
    })) << "the picture never appeared at its place";
    ASSERT_EQ(shot.size(), output);
    // Full screen: no title bar or border of the compositor's anywhere, only the background.
    for (const QPoint point : { QPoint(0, 0), QPoint(output.width() - 1, 0),
             QPoint(0, output.height() - 1), QPoint(output.width() - 1, output.height() - 1),
             place.topLeft() - QPoint(1, 1), place.bottomRight() + QPoint(1, 1) })
        EXPECT_EQ(shot.pixel(point), 0xffffffffu) << point.x() << "," << point.y();

    const QList<QJsonObject> shown = sway.windows();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front().value(QStringLiteral("fullscreen_mode")).toInt(), 1);
    EXPECT_EQ(run.state(), QProcess::Running);
    // The compositor finds the desktop entry, and with it the icon, by the window's app_id.
    const QFileInfo entry(QStringLiteral(CANVASFALL_DESKTOP_ENTRY));
    EXPECT_TRUE(entry.isFile()) << qPrintable(entry.filePath());
    EXPECT_EQ(shown.front().value(QStringLiteral("app_id")).toString(), entry.completeBaseName());
}

TEST_F(ScreenOnWayland, EveryOutputIsCoveredByAWindowOfItsOwn)
{
    ASSERT_TRUE(sway.addOutput(QSize(640, 480)));
    set({ { Key::BG, QStringLiteral("0") }, { Key::Speed, QStringLiteral("30000") } });
    const QImage painted = picture(QSize(20, 20));
    start({ QStringLiteral("/s") });

    ASSERT_TRUE(waitFor([&] {
        const QList<QJsonObject> shown = sway.windows();
        return shown.size() == 2
            && std::all_of(shown.begin(), shown.end(), [](const QJsonObject& window) {
                   return window.value(QStringLiteral("fullscreen_mode")).toInt() == 1;
               });
    }));
    // The second output paints the list's picture too (AllScreens is missing, so every output
    // paints), centred on the background.
    QImage second;
    EXPECT_TRUE(waitFor([&] {
        second = sway.screenshot(QStringLiteral("HEADLESS-2"));
        return second.size() == QSize(640, 480) && second.pixel(0, 0) == 0xffffffffu
            && second.pixel(639, 479) == 0xffffffffu
            && second.pixel(320, 240) == painted.pixel(10, 10)
            && second.pixel(310, 230) == painted.pixel(0, 0);
    }));
}

TEST_F(ScreenOnWayland, AKeyEndsTheRun)
{
    set({ { Key::Speed, QStringLiteral("1") } });
    picture(QSize(200, 200));
    QProcess& run = start({ QStringLiteral("/s") });
    ASSERT_TRUE(waitFor([&] {
        const QList<QJsonObject> shown = sway.windows();
        return shown.size() == 1 && shown.front().value(QStringLiteral("focused")).toBool();
    }));

    // The key goes to the window the compositor focuses; ask again until it has arrived. Each
    // press is a new virtual keyboard, whose first key the compositor may take for a release
    // only, and on a loaded machine a press took over 30 s to come through: the wait is long.
    EXPECT_TRUE(waitFor(
        [&] {
            sway.pressKey(QStringLiteral("Escape"));
            return run.waitForFinished(200);
        },
        3 * WaitMs));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
}

TEST_F(ScreenOnWayland, ThePreviewSaysItNeedsX11AndEnds)
{
    QByteArray output;
    EXPECT_EQ(sway.run(program, { QStringLiteral("/p"), QStringLiteral("4660") }, &output,
                  programEnvironment()),
        0);
    EXPECT_TRUE(output.contains("X11")) << output.constData();
}

} // namespace
} // namespace canvasfall

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
