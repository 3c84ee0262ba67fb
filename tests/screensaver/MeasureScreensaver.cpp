// Measures the screensaver on a real X server, for the figures in the README (not a test: these
// machines are shared and noisy). Run it under Xvfb, e.g.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" screensaver_measure [--music] [--natural] PICTURE
//   [PICTURE_FOR_MEMORY]
//
// It starts `canvasfall /s` with the first-run settings on PICTURE and prints the time from
// start to the window on screen, to the painting's first frame (the cleared canvas) and to the
// first painted pixels, the share of one core and the context switches while painting and while
// waiting between pictures, and the peak resident memory, then does the same on
// PICTURE_FOR_MEMORY (e.g. a 1920 x 1080 one) for the memory figure. PICTURE may be a folder,
// whose first picture by name is the one looked for. Pictures larger than the screen are shrunk
// to fit, as by default, or shown at their natural size with --natural. With --music the songs
// of the source tree play, as on a first run; otherwise the run is silent.
// CANVASFALL_MEASURE_PROGRAM names another build of the program to measure, for a figure from
// before a change. CANVASFALL_MEASURE_SOUND_SERVER_PIDS (process ids, comma-separated: pipewire,
// pipewire-pulse, wireplumber; or pulseaudio) adds the sound server's share, for runs with music
// through a real server (PULSE_SERVER names its socket).

#include "platform/qt/screensaver/ScaledPictureReader.h"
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
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#include <utility>

// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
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

// Voluntary context switches so far of every thread of a process: the times it went to sleep
// and was woken, which a busy machine does not add to as it adds preemptions.
long long wakeUps(qint64 pid)
{
    long long total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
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

// User plus system time of the sound server's processes, in clock ticks.
long long soundServerTicks()
{
    long long ticks = 0;
    for (const QString& pid :
        qEnvironmentVariable("CANVASFALL_MEASURE_SOUND_SERVER_PIDS").split(',', Qt::SkipEmptyParts))
        ticks += cpuTicks(pid.toLongLong());
    return ticks;
}

// The share of one core that the program, and the X server when its process id is given in
// CANVASFALL_MEASURE_SERVER_PID, used over the next milliseconds.
QString coreShare(qint64 pid, int milliseconds)
{
    const qint64 server = qEnvironmentVariableIntValue("CANVASFALL_MEASURE_SERVER_PID");
    const bool soundServer = qEnvironmentVariableIsSet("CANVASFALL_MEASURE_SOUND_SERVER_PIDS");
    const long long before = cpuTicks(pid);
    const std::map<QString, long long> switchesBefore = contextSwitchesByThread(pid);
    const long long wakeUpsBefore = wakeUps(pid);
    const long long serverBefore = server ? cpuTicks(server) : 0;
    const long long soundServerBefore = soundServer ? soundServerTicks() : 0;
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
    if (soundServer) {
        text += QStringLiteral(" (sound server %1 %)")
                    .arg(share(soundServerTicks() - soundServerBefore), 0, 'f', 2);
    }
    const std::map<QString, long long> switchesAfter = contextSwitchesByThread(pid);
    text += QStringLiteral(", %1 wake-ups and %2 context switches a second")
                .arg(double(wakeUps(pid) - wakeUpsBefore) / seconds, 0, 'f', 0)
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
        for (auto& [size, shared] : m_sharedImages) {
            XShmDetach(m_display, &shared.segment);
            shared.image->data = nullptr;
            XDestroyImage(shared.image);
            shmdt(shared.segment.shmaddr);
        }
        if (m_display)
            XCloseDisplay(m_display);
    }
    XDisplayScreen(const XDisplayScreen&) = delete;
    XDisplayScreen& operator=(const XDisplayScreen&) = delete;
    bool open() const { return m_display != nullptr; }
    QSize size() const
    {
        return QSize(DisplayWidth(m_display, DefaultScreen(m_display)),
            DisplayHeight(m_display, DefaultScreen(m_display)));
    }
    // A display in use has drawn its whole screen many times, while a fresh Xvfb's screen memory
    // has never been written. On a virtual machine the first write to each page of it is slow
    // (some 75 ms for 1920 x 1080), and the program's first frame would pay for it. Filling the
    // root window once takes that cost before the measure starts.
    void touchScreenMemory() const
    {
        Window root = DefaultRootWindow(m_display);
        const int screen = DefaultScreen(m_display);
        GC gc = XCreateGC(m_display, root, 0, nullptr);
        XSetForeground(m_display, gc, BlackPixel(m_display, screen));
        XFillRectangle(m_display, root, gc, 0, 0, static_cast<unsigned>(size().width()),
            static_cast<unsigned>(size().height()));
        XFreeGC(m_display, gc);
        XSync(m_display, False);
    }

    QImage grab(const QRect& rect)
    {
        // A poll must take far less than the times it measures: Xvfb sends a whole 1920 x 1080
        // screen through the socket in 90-150 ms here, and is busy for the program meanwhile,
        // while it writes it into shared memory in under a millisecond.
        XImage* shared = sharedImage(rect.size());
        XImage* shot = shared
                && XShmGetImage(
                    m_display, DefaultRootWindow(m_display), shared, rect.x(), rect.y(), AllPlanes)
            ? shared
            : XGetImage(m_display, DefaultRootWindow(m_display), rect.x(), rect.y(),
                static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height()),
                AllPlanes, ZPixmap);
        if (!shot)
            return {};
        QImage image(rect.size(), QImage::Format_RGB32);
        // A poll must take far less than the times it measures: the rows are copied whole when
        // the server's layout is Qt's, instead of one call a pixel.
        const bool sameLayout = shot->bits_per_pixel == 32 && shot->red_mask == 0xff0000
            && shot->green_mask == 0xff00 && shot->blue_mask == 0xff
            && shot->byte_order == LSBFirst;
        for (int y = 0; y < rect.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            if (sameLayout) {
                const auto* source
                    = reinterpret_cast<const quint32*>(shot->data + y * shot->bytes_per_line);
                for (int x = 0; x < rect.width(); ++x)
                    row[x] = 0xff000000u | source[x];
            } else {
                for (int x = 0; x < rect.width(); ++x)
                    row[x] = 0xff000000u | static_cast<QRgb>(XGetPixel(shot, x, y));
            }
        }
        if (shot != shared)
            XDestroyImage(shot);
        return image;
    }

private:
    struct SharedImage {
        XImage* image;
        XShmSegmentInfo segment;
    };

    // An image of size in memory shared with the server, made at the first grab of that size;
    // null for a single pixel, which is quicker to ask for plainly, and where the server has no
    // shared memory.
    XImage* sharedImage(QSize size)
    {
        if (size.width() * size.height() < 4096 || !XShmQueryExtension(m_display))
            return nullptr;
        const auto key = std::make_pair(size.width(), size.height());
        if (const auto found = m_sharedImages.find(key); found != m_sharedImages.end())
            return found->second.image;
        // The image keeps the address of its segment's description: it lives in the map.
        SharedImage& shared = m_sharedImages[key];
        const int screen = DefaultScreen(m_display);
        shared.image = XShmCreateImage(m_display, DefaultVisual(m_display, screen),
            static_cast<unsigned>(DefaultDepth(m_display, screen)), ZPixmap, nullptr,
            &shared.segment, static_cast<unsigned>(size.width()),
            static_cast<unsigned>(size.height()));
        if (!shared.image) {
            m_sharedImages.erase(key);
            return nullptr;
        }
        shared.segment.shmid = shmget(IPC_PRIVATE,
            static_cast<std::size_t>(shared.image->bytes_per_line) * shared.image->height,
            IPC_CREAT | 0600);
        void* memory = shared.segment.shmid < 0 ? nullptr : shmat(shared.segment.shmid, nullptr, 0);
        if (memory == nullptr || memory == reinterpret_cast<void*>(-1)) {
            if (shared.segment.shmid >= 0)
                shmctl(shared.segment.shmid, IPC_RMID, nullptr);
            XDestroyImage(shared.image);
            m_sharedImages.erase(key);
            return nullptr;
        }
        shared.segment.shmaddr = shared.image->data = static_cast<char*>(memory);
        shared.segment.readOnly = False;
        const bool attached = XShmAttach(m_display, &shared.segment);
        XSync(m_display, False);
        // Removed now, the segment goes when both sides have let go of it, however this ends.
        shmctl(shared.segment.shmid, IPC_RMID, nullptr);
        if (!attached) {
            shared.image->data = nullptr;
            XDestroyImage(shared.image);
            shmdt(memory);
            m_sharedImages.erase(key);
            return nullptr;
        }
        return shared.image;
    }

    Display* m_display;
    std::map<std::pair<int, int>, SharedImage> m_sharedImages;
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

// Whether the screen shows painted pixels where it showed before the start: of the pixels that
// changed since then, some hold a colour other than the most common one, which is the empty
// canvas's. Whatever lay there before (the root window's pattern, say) never counts. One pass
// finds the colour that most of the changed pixels hold (a majority vote), a second counts the
// others: a poll must take far less than the times it measures.
bool paintedSince(const QImage& before, const QImage& now)
{
    constexpr int EnoughPixels = 8;
    const auto forEachChanged = [&](auto&& visit) {
        for (int y = 0; y < now.height(); ++y) {
            const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* is = reinterpret_cast<const QRgb*>(now.constScanLine(y));
            for (int x = 0; x < now.width(); ++x) {
                if (was[x] != is[x])
                    visit(is[x]);
            }
        }
    };
    QRgb candidate = 0;
    long long votes = 0;
    forEachChanged([&](QRgb colour) {
        if (votes == 0)
            candidate = colour;
        votes += colour == candidate ? 1 : -1;
    });
    int others = 0;
    forEachChanged([&](QRgb colour) { others += colour != candidate; });
    return others >= EnoughPixels;
}

int measure(XDisplayScreen& screen, const QString& picturePath, bool full, bool music, bool natural)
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

    // A folder stands for its pictures; the measure looks for the first of them, which its name
    // must make first in natural order as well as in the order of QDir's sorting by name.
    QString firstPicture = picturePath;
    if (QFileInfo(picturePath).isDir()) {
        const QStringList names = QDir(picturePath).entryList(QDir::Files, QDir::Name);
        firstPicture = names.isEmpty() ? QString() : QDir(picturePath).filePath(names.front());
    }
    // The picture as the run reads and places it: shrunk to the screen unless asked for natural
    // size.
    const QSize size = screen.size();
    store.write(Key::Fit, natural ? "0" : "1");
    QImageReader reader(firstPicture);
    const PictureLoadResult read
        = ScaledPictureReader::read(reader, { size.width(), size.height() },
            natural ? FitMode::NaturalSize : FitMode::ShrinkLargerThanScreen);
    const QImage picture = read.image.convertToFormat(QImage::Format_RGB32);
    const PicturePlacement& placement = read.placement;
    const QSize scaled = picture.size();
    const QRect canvas(QPoint(placement.origin.x, placement.origin.y), scaled);
    const QRect visible = canvas.intersected(QRect(QPoint(0, 0), size));
    const QImage expected = picture.copy(visible.translated(-canvas.topLeft()));
    screen.touchScreenMemory();
    const QImage before = screen.grab(visible);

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

    // The window is seen when a pixel beside the picture turns white, or, when the picture
    // covers the screen, when the middle of the canvas changes.
    const bool besidePicture = !canvas.contains(QPoint(0, 0));
    const QRect middle(visible.center(), QSize(1, 1));
    const QRgb middleBefore = screen.grab(middle).pixel(0, 0);
    const bool shown = besidePicture
        ? waitFor([&] { return screen.grab(QRect(0, 0, 1, 1)).pixel(0, 0) == 0xffffffffu; }, 10000)
        : waitFor([&] { return screen.grab(middle).pixel(0, 0) != middleBefore; }, 10000);
    const double shownAfter = double(sinceStart.nsecsElapsed()) / 1e6;
    // The painting's first frame: the cleared canvas, with whatever waves it carries, in place of
    // the window's white. On a picture larger than the screen the first regions may all grow
    // outside what is shown, for a second or more, so the painted pixels below can come much
    // later than the painting itself.
    const bool canvasShown = waitFor(
        [&] {
            const QRgb now = screen.grab(middle).pixel(0, 0);
            return now != 0xffffffffu && now != middleBefore;
        },
        10000);
    const double canvasAfter = double(sinceStart.nsecsElapsed()) / 1e6;
    // The first painted pixels: the canvas is no longer one flat colour.
    const bool painted = waitFor([&] { return paintedSince(before, screen.grab(visible)); }, 10000);
    const double paintedAfter = double(sinceStart.nsecsElapsed()) / 1e6;
    std::printf("%s (%d x %d)\n", qPrintable(picturePath), picture.width(), picture.height());
    std::printf(
        "  window on screen after   %7.1f ms%s\n", shownAfter, shown ? "" : " (never seen)");
    std::printf(
        "  painting on screen after %7.1f ms%s\n", canvasAfter, canvasShown ? "" : " (never seen)");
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
    // Every poll reads the screen into new buffers of the same size: kept in the heap rather than
    // mapped and unmapped each time, they cost no page faults after the first, which on a
    // virtual machine can take longer than the reading itself.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool music = arguments.removeAll(QStringLiteral("--music")) > 0;
    const bool natural = arguments.removeAll(QStringLiteral("--natural")) > 0;
    XDisplayScreen screen;
    if (arguments.isEmpty() || !screen.open()) {
        std::fputs("usage (on an X display): screensaver_measure [--music] [--natural] PICTURE "
                   "[PICTURE_FOR_MEMORY]\n",
            stderr);
        return 2;
    }
    int status = measure(screen, arguments[0], true, music, natural);
    if (arguments.size() > 1)
        status |= measure(screen, arguments[1], false, music, natural);
    return status;
}
