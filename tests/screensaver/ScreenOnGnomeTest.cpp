// Runs the real program under a headless GNOME Shell of the test's own, which opens its
// Activities overview at start as it does at login. A run started then must close the overview,
// so that it is what the person sees and what takes the keys: a key must end it.

#include "HeadlessGnomeShell.h"
#include "WaitFor.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

// A letter, not Escape: Escape would close the overview itself and let the next key reach the
// run even when the run left the overview open.
constexpr quint32 KeysymX = 0x78;

class ScreenOnGnome : public testing::Test {
protected:
    void SetUp() override
    {
        if (!shell.isRunning())
            GTEST_SKIP() << "GNOME Shell did not start here: " << qPrintable(shell.failure());
        program = shell.installProgram(QStringLiteral(CANVASFALL_PROGRAM));
        QDir().mkpath(shell.filePath(QStringLiteral("data")));
        QtStoreFiles files;
        SettingsFile store(files,
            PathBytes::toPath(shell.filePath(QStringLiteral("config/Canvasfall/Canvasfall.ini"))));
        store.write(Key::SetReg, "2");
        store.write(Key::Music, "0");
        store.write(Key::MouseSen, "0");
    }

    QProcess& startRun()
    {
        return shell.start(program, { QStringLiteral("/s") },
            { { QStringLiteral("XDG_CONFIG_HOME"), shell.filePath(QStringLiteral("config")) },
                { QStringLiteral("CANVASFALL_DATA_DIR"), shell.filePath(QStringLiteral("data")) },
                { QStringLiteral("CANVASFALL_SHARE_DIR"),
                    shell.filePath(QStringLiteral("share")) } });
    }

    HeadlessGnomeShell shell;
    QString program;
};

TEST_F(ScreenOnGnome, ARunStartedInTheOverviewClosesItAndTakesTheKeys)
{
    ASSERT_TRUE(waitFor([&] { return shell.overviewActive() == true; }))
        << "the shell never opened its overview";

    QProcess& run = startRun();
    EXPECT_TRUE(waitFor([&] { return shell.overviewActive() == false; }))
        << "the overview stayed open over the run";
    // The key goes to the window the shell focuses; with the overview open it would go to its
    // search ("x" looks for applications) and the run would go on.
    EXPECT_TRUE(waitFor([&] {
        shell.pressKey(KeysymX);
        return run.waitForFinished(200);
    })) << "a key did not end the run";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
}

} // namespace
} // namespace canvasfall

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
