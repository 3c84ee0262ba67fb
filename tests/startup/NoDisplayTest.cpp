// The real program with no display at all: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset.

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One way of starting the program: the arguments passed, the exit code expected, and a piece of
// text that must appear somewhere in what it writes.
struct ModeCase {
    const char* name;
    QStringList arguments;
    int status;
    const char* said; // a part of the one line the program writes
};

// Used by gtest to show a case by its name in failure messages instead of dumping the struct's
// bytes.
void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoDisplayTest : public testing::TestWithParam<ModeCase> { };

TEST_P(NoDisplayTest, EndsWithOneLineInsteadOfAnAbort)
{
    const ModeCase& c = GetParam();
    // The config, runtime and data folders are all pointed inside this folder, so the run touches
    // no real user files and the last check looks at a folder that starts empty.
    const QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // XSCREENSAVER_WINDOW is removed too, so no variable left in the environment names a display
    // or a window to draw in.
    for (const char* name :
        { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XSCREENSAVER_WINDOW" })
        environment.remove(QLatin1String(name));
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(
        QStringLiteral("CANVASFALL_DATA_DIR"), folder.filePath(QStringLiteral("data")));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CANVASFALL_PROGRAM), c.arguments);
    // waitForFinished takes milliseconds, so a program that hangs fails here after 30 seconds
    // instead of blocking the suite; ASSERT stops the checks below from reading a process that is
    // still running.
    ASSERT_TRUE(program.waitForFinished(30000));
    // A program killed by a signal, as an abort is, ends with CrashExit instead of NormalExit.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(program.exitCode(), c.status);
    const QString said
        = QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
    EXPECT_TRUE(said.contains(QLatin1String(c.said))) << said.toStdString();
    // Only the failing modes must write exactly one line; help and the other successful modes may
    // write several.
    if (c.status != 0) {
        EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
    }
    // Nothing was set up: no first-run settings were written.
    EXPECT_FALSE(
        QFile::exists(folder.filePath(QStringLiteral("config/Canvasfall/Canvasfall.ini"))));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, NoDisplayTest, testing::Values(
    ModeCase { "no_switch", {}, 1, "canvasfall: no display to show windows on: DISPLAY is not set, and WAYLAND_DISPLAY is not set" },
    ModeCase { "run", { "/s" }, 1, "DISPLAY is not set, and WAYLAND_DISPLAY is not set" },
    ModeCase { "run_with_options", { "/s", "--no-music" }, 1, "DISPLAY is not set" },
    ModeCase { "configure", { "/c" }, 1, "DISPLAY is not set" },
    ModeCase { "preview", { "/p", "4660" }, 1, "DISPLAY is not set" },
    ModeCase { "root", { "--root" }, 1, "painting in a host's window needs an X display: DISPLAY is not set" },
    ModeCase { "window_id", { "--window-id", "0x401027" }, 1, "needs an X display" },
    ModeCase { "password", { "/a" }, 0, "screen locker" },
    ModeCase { "help", { "--help" }, 0, "Usage:" },
    ModeCase { "version", { "--version" }, 0, "canvasfall 1.1." }),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
