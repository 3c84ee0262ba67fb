#include "music/MidiPlayer.h"
#include "painting/SeededRandomSource.h"
#include "platform/qt/music/MidiPlayerFactory.h"
#include "platform/qt/screensaver/frmMain.h"
#include "platform/qt/setup/SetupLauncher.h"
#include "platform/qt/startup/HostMode.h"
#include "platform/qt/startup/PreviewMode.h"
#include "platform/qt/startup/SiblingProgram.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "platform/qt/store/UserFolders.h"
#include "platform/qt/system/AppTranslations.h"
#include "platform/qt/system/DesktopSession.h"
#include "platform/qt/system/DisplayCheck.h"
#include "platform/qt/system/InstanceLock.h"
#include "platform/qt/system/TerminationSignal.h"
#include "platform/qt/system/WindowTitleLookup.h"
#include "platform/qt/system/X11HostWindow.h"
#include "screensaver/SteadyClock.h"
#include "startup/CommandLine.h"
#include "startup/ModeDispatch.h"
#include "startup/PasswordMode.h"
#include "store/DataFolder.h"
#include "store/SettingsFile.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <string>
#include <vector>

using namespace canvasfall;

namespace {

// The arguments after the program's name in UTF-8, as the rules read them, whatever the
// locale's encoding.
std::vector<std::string> argumentsOf(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    return arguments;
}

// The status of a command line the program cannot follow.
constexpr int UsageError = 2;
// The status of a mode that needs a display when there is none.
constexpr int NoDisplay = 1;

std::optional<std::string> xscreensaverWindowVariable()
{
    if (!qEnvironmentVariableIsSet("XSCREENSAVER_WINDOW"))
        return std::nullopt;
    return qEnvironmentVariable("XSCREENSAVER_WINDOW").toStdString();
}

// Qt ends the program with an abort when it finds no display; say instead what is missing.
bool findDisplay(DisplayNeed need, const QString& programName)
{
    const DisplayCheck check
        = checkDisplay(DisplayEnvironment::fromProcess(), DisplaySystem::real(), need);
    if (!check.problem.isEmpty()) {
        std::fprintf(
            stderr, "%s: %s\n", qUtf8Printable(programName), qUtf8Printable(check.problem));
        return false;
    }
    if (!check.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", check.platform.toLocal8Bit());
    return true;
}

int runScreensaver(SettingsStore& store, const DataFolder& dataFolder,
    const SettingsOverrides& overrides, const QString& programName)
{
    // A desktop may show something above every window (GNOME's overview at login) that would
    // take the run's windows in as thumbnails and the person's keys for itself. A run it could
    // not clear still goes on.
    if (const QString failure = createDesktopSession()->clearWayForRun(); !failure.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(programName), qUtf8Printable(failure));
    SteadyClock clock;
    SeededRandomSource random(SeededRandomSource::seedFromTimeOfDay());
    // Ended from outside (a session closing, a terminal's Ctrl+C): stop the music and leave as
    // CloseDown does, instead of dying mid-note. Listening starts before the window is built.
    TerminationSignal termination;
    frmMain window(store, dataFolder, clock, random, createMidiPlayer(store),
        frmMain::WindowKind::FullScreen, overrides);
    QObject::connect(
        &termination, &TerminationSignal::received, &window, [&window] { window.CloseDown(); });
    window.showOnScreens();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    // The command line is read before Qt sees it, which would otherwise edit it.
    const std::vector<std::string> arguments = argumentsOf(argc, argv);
    // In the person's language from the first line on, usage errors and "--help" too.
    AppTranslations translations;
    // Every window's Wayland app_id names the installed desktop entry, so
    // that the desktop shows Canvasfall's name and icon for the run and the dialog.
    QGuiApplication::setDesktopFileName(QStringLiteral(CANVASFALL_APP_ID));
    const QString programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    // "--idle": the watcher that starts a run when nobody has touched the computer for a while.
    // It is a program of its own, which this process becomes, so that it maps no window libraries.
    if (arguments == std::vector<std::string> { "--idle" }) {
        const QString failure = execSibling(QLatin1String(IdleWatcherProgram), {});
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(programName), qUtf8Printable(failure));
        return 1;
    }
    const CommandLine commandLine = parseCommandLine(arguments, xscreensaverWindowVariable());
    if (!commandLine.error.empty()) {
        const QString line = translated("main", "%1: %2 (see %1 --help)")
                                 .arg(programName, QString::fromStdString(commandLine.error));
        std::fprintf(stderr, "%s\n", qUtf8Printable(line));
        return UsageError;
    }
    if (commandLine.help) {
        std::fputs(usageText(programName.toStdString()).c_str(), stdout);
        return 0;
    }
    if (commandLine.version) {
        std::fputs(versionText().c_str(), stdout);
        return 0;
    }
    // "--root" and "--window-id ID" paint inside a screensaver host's window.
    if (commandLine.placement != Placement::FullScreen) {
        if (!findDisplay(DisplayNeed::X11, programName))
            return NoDisplay;
        const HostRunEnd end = runHostCommandLine(argc, argv, commandLine);
        if (end.signalNumber != 0)
            TerminationSignal::endProcessBy(end.signalNumber);
        return end.status;
    }

    // A switch outside the table ends the program before anything is set up.
    const DesktopFacts noFacts { [] { return false; }, [] { return false; } };
    const Mode requested = chooseMode(commandLine.switchWords, noFacts).mode;
    if (requested == Mode::None)
        return 0;
    if (requested == Mode::Password) {
        std::puts(passwordModeText().c_str());
        return 0;
    }
    if (!findDisplay(DisplayNeed::Any, programName))
        return NoDisplay;
    if (requested == Mode::Preview)
        X11HostWindow::preferX11();

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Canvasfall"));
    translations.install();

    // Every instance takes the per-user lock if it can; a later one finds it held.
    InstanceLock instanceLock(InstanceLock::defaultPath());
    const InstanceLock::Attempt lockAttempt = instanceLock.tryAcquire();
    // A lock that cannot be had for another reason than a running instance (a folder it may not
    // write, something else in its place) must not stop the screensaver for good: the program
    // runs without it, and says why.
    if (lockAttempt == InstanceLock::Attempt::Failed)
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(programName),
            qUtf8Printable(instanceLock.problem()));
    const std::unique_ptr<WindowTitleLookup> windows = createWindowTitleLookup();
    const DesktopFacts facts {
        [&] { return windows->windowExists(QLatin1String(HostDialogTitle)); },
        [&] { return lockAttempt == InstanceLock::Attempt::HeldElsewhere; },
    };
    const ModeChoice choice = chooseMode(commandLine.switchWords, facts);
    if (choice.mode == Mode::None) {
        const QString line
            = translated("main", "%1: not started: %2").arg(programName, instanceLock.problem());
        std::fprintf(stderr, "%s\n", qUtf8Printable(line));
    }

    QtStoreFiles files;
    SettingsFile store(files, UserFolders::settingsFile());
    const DataFolder dataFolder = UserFolders::dataFolder(files);

    switch (choice.mode) {
    case Mode::Run:
        return runScreensaver(store, dataFolder, commandLine.overrides, programName);
    case Mode::Configure:
        return runSetupDialog(store, dataFolder);
    case Mode::Preview:
        return runPreviewMode(choice.windowId, dataFolder);
    case Mode::Password:
    case Mode::None:
        break;
    }
    return 0;
}
