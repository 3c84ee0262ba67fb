// Runs "canvasfall --idle" under a headless sway of the test's own, with a minute of two
// seconds: the compositor's idle protocol (org_kde_kwin_idle in sway 1.7) must bring a run once
// nobody has typed for the time set, keyboard input must keep it away, and a key must end the
// run it started while the watcher goes on.

#include "HeadlessSway.h"
#include "WaitFor.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

constexpr int MinuteSeconds = 2;
class IdleWatcherOnWayland : public testing::Test {
protected:
    void SetUp() override
    {
        if (!sway.isRunning())
            FAIL() << qPrintable(sway.failure());
        program = sway.installProgram(QStringLiteral(CANVASFALL_PROGRAM));
        // "canvasfall --idle" becomes the watcher program it finds beside itself.
        sway.installProgram(QStringLiteral(CANVASFALL_IDLE_PROGRAM));
        QDir().mkpath(sway.filePath(QStringLiteral("data")));
        QtStoreFiles files;
        SettingsFile store(files,
            PathBytes::toPath(sway.filePath(QStringLiteral("config/Canvasfall/Canvasfall.ini"))));
        store.write({ { Key::SetReg, "2" }, { Key::Music, "0" }, { Key::MouseSen, "0" },
            { Key::IdleMinutes, "1" } });
    }

    QProcess& startWatcher()
    {
        return sway.start(program, { QStringLiteral("--idle") },
            { { QStringLiteral("XDG_CONFIG_HOME"), sway.filePath(QStringLiteral("config")) },
                { QStringLiteral("CANVASFALL_DATA_DIR"), sway.filePath(QStringLiteral("data")) },
                { QStringLiteral("CANVASFALL_SHARE_DIR"), sway.filePath(QStringLiteral("share")) },
                { QStringLiteral("CANVASFALL_TEST_MINUTE_SECONDS"),
                    QString::number(MinuteSeconds) } });
    }

    // A run's window, full screen on the output.
    bool runOnScreen()
    {
        for (const QJsonObject& window : sway.windows()) {
            if (window.value(QStringLiteral("app_id")).toString()
                    == QLatin1String(CANVASFALL_APP_ID)
                && window.value(QStringLiteral("fullscreen_mode")).toInt() == 1)
                return true;
        }
        return false;
    }

    HeadlessSway sway;
    QString program;
};

TEST_F(IdleWatcherOnWayland, StartsARunAfterTheIdleTimeThatAKeyEnds)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QProcess& watcher = startWatcher();
    ASSERT_TRUE(waitFor([&] { return runOnScreen(); }));
    EXPECT_GE(sinceStart.elapsed(), MinuteSeconds * 1000);

    ASSERT_TRUE(waitFor([&] {
        sway.pressKey(QStringLiteral("Escape"));
        return !runOnScreen();
    }));
    EXPECT_EQ(watcher.state(), QProcess::Running);
    EXPECT_TRUE(waitFor([&] { return runOnScreen(); })) << "no run after the next idle time";
}

TEST_F(IdleWatcherOnWayland, TypingKeepsTheRunAway)
{
    startWatcher();
    QElapsedTimer typing;
    typing.start();
    while (typing.elapsed() < 3 * MinuteSeconds * 1000) {
        ASSERT_TRUE(sway.pressKey(QStringLiteral("Shift_L")));
        ASSERT_FALSE(runOnScreen()) << "a run started while keys were pressed";
        QThread::msleep(200);
    }
    EXPECT_TRUE(waitFor([&] { return runOnScreen(); }));
}

} // namespace
} // namespace canvasfall

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
