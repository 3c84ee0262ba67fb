#include "HostMode.h"

#include "music/NullMidiPlayer.h"
#include "painting/SeededRandomSource.h"
#include "platform/qt/music/MidiPlayerFactory.h"
#include "platform/qt/screensaver/frmMain.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "platform/qt/store/UserFolders.h"
#include "platform/qt/system/AppTranslations.h"
#include "platform/qt/system/HostEmbedding.h"
#include "platform/qt/system/HostWindowWatcher.h"
#include "platform/qt/system/MusicElection.h"
#include "platform/qt/system/SettingsPreview.h"
#include "platform/qt/system/TerminationSignal.h"
#include "platform/qt/system/X11HostWindow.h"
#include "screensaver/SteadyClock.h"
#include "startup/CommandLine.h"
#include "store/DataFolder.h"
#include "store/SettingsFile.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>

namespace canvasfall {

namespace {

void report(const QString& line)
{
    std::fprintf(stderr, "canvasfall: %s\n", qUtf8Printable(line));
}

// The screens in the X display's own pixels, as the host's window is measured. Qt keeps a
// screen's corner where the display has it and divides only its size by the scale.
QList<QRect> screenRectsInDisplayPixels()
{
    QList<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        rects.append(QRect(logical.topLeft(), logical.size() * screen->devicePixelRatio()));
    }
    return rects;
}

} // namespace

HostRunEnd runHostCommandLine(int& argc, char** argv, const CommandLine& commandLine)
{
    X11HostWindow::preferX11();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Canvasfall"));

    QtStoreFiles files;
    SettingsFile store(files, UserFolders::settingsFile());
    const DataFolder dataFolder = UserFolders::dataFolder(files);
    SteadyClock clock;
    SeededRandomSource random(SeededRandomSource::seedFromTimeOfDay());

    _XDisplay* display = X11HostWindow::applicationDisplay();
    if (!display) {
        report(translated("HostMode", "painting in a host's window needs an X11 display"));
        return { 1 };
    }
    const bool isRootWindow = commandLine.placement == Placement::RootWindow;
    const unsigned long hostWindow
        = isRootWindow ? X11HostWindow::rootWindow(display) : commandLine.windowId;
    const X11HostWindow host(display, hostWindow);
    const std::optional<QSize> size = host.size();
    HostEmbedding embedding(hostWindow);
    if (!size || !embedding.isValid()) {
        report(
            translated("HostMode", "there is no window 0x%1 to paint in").arg(hostWindow, 0, 16));
        return { 1 };
    }

    // A host may end the program at any moment, also while the first picture loads.
    TerminationSignal termination;

    // A host runs one process per monitor; the songs play in one of them. The small preview in
    // a host's settings dialog plays none.
    MusicElection music;
    const bool preview = isSettingsPreview(
        host.rectOnRoot().value_or(QRect(QPoint(), *size)), screenRectsInDisplayPixels());
    std::unique_ptr<MidiPlayer> player = !preview && music.won()
        ? createMidiPlayer(store)
        : std::unique_ptr<MidiPlayer>(std::make_unique<NullMidiPlayer>());

    // Declared after the embedding, which must outlive it.
    frmMain window(store, dataFolder, clock, random, std::move(player),
        frmMain::WindowKind::InsideHost, commandLine.overrides);
    int endingSignal = 0;
    QObject::connect(&termination, &TerminationSignal::received, &window,
        [&window, &endingSignal](int signalNumber) {
            endingSignal = signalNumber;
            window.CloseDown();
        });
    window.setProcessEnder([&music, &endingSignal] {
        music.resign();
        std::fflush(nullptr);
        if (endingSignal != 0)
            TerminationSignal::endProcessBy(endingSignal);
        std::_Exit(0);
    });

    // A child of the root window is a top-level window: no window manager may frame or move it.
    if (isRootWindow)
        window.setWindowFlag(Qt::X11BypassWindowManagerHint);
    embedding.embed(window, *size);

    HostWindowWatcher watcher(host);
    QObject::connect(&watcher, &HostWindowWatcher::resized, &window,
        [&window](QSize newSize) { window.setGeometry(0, 0, newSize.width(), newSize.height()); });
    // With its window gone the run has nothing left to paint on.
    QObject::connect(
        &watcher, &HostWindowWatcher::gone, &window, [&window] { window.CloseDown(); });
    const int status = QApplication::exec();
    return { status, endingSignal };
}

} // namespace canvasfall
