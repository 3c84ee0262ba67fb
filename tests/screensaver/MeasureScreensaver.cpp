// Measures the screensaver on a real X server, for the figures in the README (not a test: these
// machines are shared and noisy). Run it under Xvfb, e.g.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" screensaver_measure [--music] PICTURE
//   [PICTURE_FOR_MEMORY]
//
// It starts `canvasfall /s` with the first-run settings on PICTURE and prints the time from
// start to the window on screen and to the first painted pixels, the share of one core and the
// context switches while painting and while waiting between pictures, and the peak resident
// memory, then does the same on PICTURE_FOR_MEMORY (e.g. a 1920 x 1080 one) for the memory
// figure. With --music the songs of the source tree play, as on a first run; otherwise the run is
// silent. CANVASFALL_MEASURE_PROGRAM names another build of the program to measure, for a figure
// from before a change.

#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/PictureListFile.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <map>
#include <unistd.h>

// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

using namespace canvasfall;

namespace {

// User plus system time of a process, in clock ticks.
long long cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields after the command: state is 0, utime 11, stime 12.
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// Context switches so far of each thread of a process, by thread name, so a figure that is too
// high also says which thread wakes so often.
std::map<QString, long long> contextSwitchesByThread(qint64 pid)
{
    std::map<QString, long long> switches;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        QString name;
        long long count = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                name = QString::fromLatin1(line.mid(5)).trimmed();
            if (line.startsWith("voluntary_ctxt_switches:")
                || line.startsWith("nonvoluntary_ctxt_switches:"))
                count += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        switches[name] += count;
    }
    return switches;
}

long long contextSwitches(const std::map<QString, long long>& byThread)
{
    long long total = 0;
    for (const auto& [name, count] : byThread)
        total += count;
    return total;
}

QString statusField(qint64 pid, const char* name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return QString::fromLatin1(line.mid(qstrlen(name))).simplified();
    }
    return {};
}

// The share of one core that the program, and the X server when its process id is given in
// CANVASFALL_MEASURE_SERVER_PID, used over the next milliseconds.
QString coreShare(qint64 pid, int milliseconds)
{
    const qint64 server = qEnvironmentVariableIntValue("CANVASFALL_MEASURE_SERVER_PID");
    const long long before = cpuTicks(pid);
    const std::map<QString, long long> switchesBefore = contextSwitchesByThread(pid);
    const long long serverBefore = server ? cpuTicks(server) : 0;
    QElapsedTimer clock;
    clock.start();
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const auto share = [&](long long ticks) {
        return 100.0 * double(ticks) / double(sysconf(_SC_CLK_TCK)) / seconds;
    };
    QString text = QStringLiteral("%1 % of one core").arg(share(cpuTicks(pid) - before), 0, 'f', 2);
    if (server) {
        text += QStringLiteral(" (X server %1 %)")
                    .arg(share(cpuTicks(server) - serverBefore), 0, 'f', 2);
    }
    const std::map<QString, long long> switchesAfter = contextSwitchesByThread(pid);
    text += QStringLiteral(", %1 context switches a second")
                .arg(double(contextSwitches(switchesAfter) - contextSwitches(switchesBefore))
                        / seconds,
                    0, 'f', 0);
    QStringList threads;
    for (const auto& [name, count] : switchesAfter) {
        const auto before = switchesBefore.find(name);
        const long long since = count - (before == switchesBefore.end() ? 0 : before->second);
        if (since > 0)
            threads.append(
                QStringLiteral("%1 %2").arg(name).arg(double(since) / seconds, 0, 'f', 0));
    }
    text += QStringLiteral(" over %1 s").arg(milliseconds / 1000);
    if (!threads.isEmpty())
        text += QStringLiteral(" (%1)").arg(threads.join(QStringLiteral(", ")));
    return text;
}

class XDisplayScreen {
public:
    XDisplayScreen()
        : m_display(XOpenDisplay(nullptr))
    {
    }
    ~XDisplayScreen()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool open() const { return m_display != nullptr; }
    QSize size() const
    {
        return QSize(DisplayWidth(m_display, DefaultScreen(m_display)),
            DisplayHeight(m_display, DefaultScreen(m_display)));
    }
    QImage grab(const QRect& rect) const
    {
        XImage* shot = XGetImage(m_display, DefaultRootWindow(m_display), rect.x(), rect.y(),
            static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height()), AllPlanes,
            ZPixmap);
        if (!shot)
            return {};
        QImage image(rect.size(), QImage::Format_RGB32);
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x)
                image.setPixel(x, y, 0xff000000u | static_cast<QRgb>(XGetPixel(shot, x, y)));
        XDestroyImage(shot);
        return image;
    }

private:
    Display* m_display;
};

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::usleep(2000);
    }
    return true;
}

int measure(const XDisplayScreen& screen, const QString& picturePath, bool full, bool music)
{
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Measured on the X server, whatever platform the caller's environment names.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(
        QStringLiteral("CANVASFALL_DATA_DIR"), folder.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("CANVASFALL_SHARE_DIR"),
        music ? QStringLiteral(CANVASFALL_SOURCE_DATA) : folder.filePath(QStringLiteral("share")));
    QtStoreFiles files;
    PictureListFile(files, PathBytes::toPath(folder.filePath(QStringLiteral("data/List.txt"))))
        .write({ PathBytes::toBytes(picturePath).toStdString() });
    // The first-run values, with white around the picture (so the window is seen arriving), a
    // long delay (so the waiting can be measured) and, unless asked for, silence.
    SettingsFile store(files,
        PathBytes::toPath(folder.filePath(QStringLiteral("config/Canvasfall/Canvasfall.ini"))));
    store.write(Key::BG, "0");
    store.write(Key::Delay, "300");
    if (!music)
        store.write(Key::Music, "0");
    store.write(Key::MouseSen, "20");
    for (const SettingSpec& row : settingsTable()) {
        if (row.firstRunValue && !store.contains(row.key))
            store.write(row.key, row.firstRunValue);
    }

    const QImage picture = QImage(picturePath).convertToFormat(QImage::Format_RGB32);
    const QSize size = screen.size();
    const QRect canvas(
        QPoint((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2),
        picture.size());
    const QRect visible = canvas.intersected(QRect(QPoint(0, 0), size));
    const QImage expected = picture.copy(visible.translated(-canvas.topLeft()));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer sinceStart;
    sinceStart.start();
    const QString program = qEnvironmentVariableIsEmpty("CANVASFALL_MEASURE_PROGRAM")
        ? QStringLiteral(CANVASFALL_PROGRAM)
        : qEnvironmentVariable("CANVASFALL_MEASURE_PROGRAM");
    process.start(program, { QStringLiteral("/s") });
    if (!process.waitForStarted())
        return 1;
    const qint64 pid = process.processId();

    // The window is seen when a pixel beside the picture turns white.
    const bool besidePicture = !canvas.contains(QPoint(0, 0));
    const bool shown = besidePicture
        && waitFor(
            [&] { return screen.grab(QRect(0, 0, 1, 1)).pixel(0, 0) == 0xffffffffu; }, 10000);
    const double shownAfter = double(sinceStart.nsecsElapsed()) / 1e6;
    // The first painted pixels: the canvas is no longer one flat colour.
    const bool painted = waitFor(
        [&] {
            const QImage shot = screen.grab(visible);
            const QRgb first = shot.pixel(0, 0);
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixel(x, y) != first)
                        return true;
            return false;
        },
        10000);
    const double paintedAfter = double(sinceStart.nsecsElapsed()) / 1e6;
    std::printf("%s (%d x %d)\n", qPrintable(picturePath), picture.width(), picture.height());
    if (besidePicture)
        std::printf(
            "  window on screen after   %7.1f ms%s\n", shownAfter, shown ? "" : " (never seen)");
    std::printf(
        "  first painted pixels at  %7.1f ms%s\n", paintedAfter, painted ? "" : " (never seen)");

    if (full) {
        std::printf("  painting, first-run settings: %s\n", qPrintable(coreShare(pid, 5000)));
        const bool finished = waitFor([&] { return screen.grab(visible) == expected; }, 120000);
        std::printf("  whole picture on screen after %.1f s%s\n",
            double(sinceStart.nsecsElapsed()) / 1e9, finished ? "" : " (never seen)");
        std::printf("  waiting between pictures:     %s\n", qPrintable(coreShare(pid, 10000)));
    } else {
        waitFor([&] { return screen.grab(visible) == expected; }, 120000);
        std::printf(
            "  whole picture on screen after %.1f s\n", double(sinceStart.nsecsElapsed()) / 1e9);
    }
    std::printf("  peak resident memory: %s\n", qPrintable(statusField(pid, "VmHWM:")));
    process.terminate();
    process.waitForFinished();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool music = arguments.removeAll(QStringLiteral("--music")) > 0;
    XDisplayScreen screen;
    if (arguments.isEmpty() || !screen.open()) {
        std::fputs(
            "usage (on an X display): screensaver_measure [--music] PICTURE [PICTURE_FOR_MEMORY]\n",
            stderr);
        return 2;
    }
    int status = measure(screen, arguments[0], true, music);
    if (arguments.size() > 1)
        status |= measure(screen, arguments[1], false, music);
    return status;
}
