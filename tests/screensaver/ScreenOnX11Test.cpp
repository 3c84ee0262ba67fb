// Runs the real program on a real X server (the test command starts Xvfb) and looks at the
// screen: the picture must end up pixel-exact and centred on the chosen background, a second
// "/s" run must end at once unless a window titled "Display Properties" is open, and a key
// must end the run.

#include "PrivateXServer.h"
#include "WaitFor.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/PictureListFile.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Xlib's macros (None, Bool, Status...) must come after every other header.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace canvasfall {
namespace {

// Asks again every 50 ms until the condition holds or the time is up.
class XScreen {
public:
    XScreen()
        : m_display(XOpenDisplay(nullptr))
    {
    }
    ~XScreen()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    ::Display* get() const { return m_display; }
    Window root() const { return DefaultRootWindow(m_display); }
    QSize size() const
    {
        return QSize(DisplayWidth(m_display, DefaultScreen(m_display)),
            DisplayHeight(m_display, DefaultScreen(m_display)));
    }

    // The screen's pixels in rect, as 0xffRRGGBB.
    QImage grab(const QRect& rect) const
    {
        QImage image(rect.size(), QImage::Format_RGB32);
        XImage* shot
            = XGetImage(m_display, root(), rect.x(), rect.y(), static_cast<unsigned>(rect.width()),
                static_cast<unsigned>(rect.height()), AllPlanes, ZPixmap);
        if (!shot)
            return {};
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x)
                image.setPixel(x, y, 0xff000000u | static_cast<QRgb>(XGetPixel(shot, x, y)));
        XDestroyImage(shot);
        return image;
    }

    // Windows on screen whose title is title and that cover the whole screen.
    QList<Window> coveringWindowsTitled(const QString& title) const
    {
        QList<Window> found;
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, root(), &rootReturn, &parent, &children, &count))
            return found;
        for (unsigned int i = 0; i < count; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes {};
            if (!XGetWindowAttributes(m_display, children[i], &attributes)
                || attributes.map_state != IsViewable
                || QSize(attributes.width, attributes.height) != size())
                continue;
            if (XFetchName(m_display, children[i], &name) && name) {
                if (QString::fromUtf8(name) == title)
                    found.append(children[i]);
                XFree(name);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

private:
    ::Display* m_display;
};

// One screensaver process over its own settings and picture list.
class Screensaver {
public:
    Screensaver()
    {
        m_environment = QProcessEnvironment::systemEnvironment();
        // The program is to show on the X server under test, whatever platform the caller uses.
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
        m_environment.insert(
            QStringLiteral("CANVASFALL_DATA_DIR"), m_folder.filePath(QStringLiteral("data")));
        m_environment.insert(
            QStringLiteral("CANVASFALL_SHARE_DIR"), m_folder.filePath(QStringLiteral("share")));
        QDir().mkpath(m_folder.filePath(QStringLiteral("data")));
        QFile::setPermissions(m_folder.path(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void set(std::initializer_list<std::pair<const char*, QString>> values)
    {
        QtStoreFiles files;
        SettingsFile store(files,
            PathBytes::toPath(
                m_folder.filePath(QStringLiteral("config/Canvasfall/Canvasfall.ini"))));
        store.write(Key::SetReg, "2");
        store.write(Key::Music, "0");
        for (const auto& [key, value] : values)
            store.write(key, value.toStdString());
    }

    // A picture of noisy colours in the list; returns it as the screen should show it.
    QImage picture(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        QRandomGenerator random(42);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffffu));
        const QString path = m_folder.filePath(QStringLiteral("data/picture.png"));
        image.save(path);
        QtStoreFiles files;
        PictureListFile(
            files, PathBytes::toPath(m_folder.filePath(QStringLiteral("data/List.txt"))))
            .write({ PathBytes::toBytes(path).toStdString() });
        return image;
    }

    QProcess& start(const QStringList& arguments = { QStringLiteral("/s") })
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(m_environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(CANVASFALL_PROGRAM), arguments);
        process->waitForStarted();
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }

    ~Screensaver()
    {
        for (auto& process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

private:
    QTemporaryDir m_folder;
    QProcessEnvironment m_environment;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

bool exitedCleanly(QProcess& process, int timeoutMs = WaitMs)
{
    return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

class ScreenOnX11 : public testing::Test {
protected:
    void SetUp() override
    {
        if (!display.get())
            GTEST_SKIP() << "no X display";
    }
    XScreen display;
};

struct BackgroundCase {
    const char* name;
    const char* bg; // stored
    const char* paint;
    QStringList arguments;
    QRgb colour;
};

void PrintTo(const BackgroundCase& c, std::ostream* out)
{
    *out << c.name;
}

class PictureOnScreen : public ScreenOnX11, public testing::WithParamInterface<BackgroundCase> { };

TEST_P(PictureOnScreen, EndsPixelExactAndCentredOnTheBackground)
{
    const BackgroundCase& c = GetParam();
    Screensaver saver;
    saver.set({ { Key::Speed, QStringLiteral("30000") }, { Key::BG, QLatin1String(c.bg) },
        { Key::Paint, QLatin1String(c.paint) }, { Key::Delay, QStringLiteral("300") },
        { Key::MouseSen, QStringLiteral("20") } });
    const QImage picture = saver.picture(QSize(37, 23));
    QProcess& process = saver.start(c.arguments);

    const QSize screen = display.size();
    const QRect expected(
        QPoint((screen.width() - 37) / 2, (screen.height() - 23) / 2), QSize(37, 23));
    EXPECT_TRUE(waitFor([&] { return display.grab(expected) == picture; }))
        << "the picture never appeared at its place";
    const QImage around = display.grab(expected.adjusted(-3, -3, 3, 3));
    for (const QPoint corner : { QPoint(0, 0), QPoint(around.width() - 1, 0),
             QPoint(0, around.height() - 1), QPoint(around.width() - 1, around.height() - 1) })
        EXPECT_EQ(around.pixel(corner), c.colour | 0xff000000u);
    EXPECT_EQ(display.grab(QRect(0, 0, 1, 1)).pixel(0, 0), c.colour | 0xff000000u);
    EXPECT_EQ(process.state(), QProcess::Running);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Backgrounds, PictureOnScreen, testing::Values(
    BackgroundCase { "white_full_colour", "0", "0", { "/s" }, 0xffffff },
    BackgroundCase { "black_in_three_passes", "1", "3", { "/s" }, 0x000000 },
    // An option stands in for the stored setting, after the switch or before it.
    BackgroundCase { "option_after_the_switch", "1", "0", { "/s", "--background", "0" }, 0xffffff },
    BackgroundCase { "option_before_the_switch", "0", "0", { "--background", "1", "/s" }, 0x000000 }),
    [](const testing::TestParamInfo<BackgroundCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ScreenOnX11, ASecondRunEndsAtOnceUnlessTheHostDialogIsOpen)
{
    Screensaver saver;
    saver.set({ { Key::MouseSen, QStringLiteral("20") } });
    saver.picture(QSize(20, 20));
    QProcess& first = saver.start();
    ASSERT_TRUE(waitFor(
        [&] { return display.coveringWindowsTitled(QStringLiteral("Canvasfall")).size() == 1; }));

    QProcess& second = saver.start();
    EXPECT_TRUE(exitedCleanly(second));
    EXPECT_EQ(first.state(), QProcess::Running);

    // With the host's dialog open, the second run starts and covers the screen as well.
    const Window dialog
        = XCreateSimpleWindow(display.get(), display.root(), 0, 0, 200, 100, 0, 0, 0);
    XStoreName(display.get(), dialog, "Display Properties");
    XMapWindow(display.get(), dialog);
    XSync(display.get(), False);
    QProcess& third = saver.start();
    EXPECT_TRUE(waitFor(
        [&] { return display.coveringWindowsTitled(QStringLiteral("Canvasfall")).size() == 2; }));
    EXPECT_EQ(third.state(), QProcess::Running);
    XDestroyWindow(display.get(), dialog);
    XSync(display.get(), False);

    // Without a switch the rule does not apply.
    QProcess& fourth = saver.start({});
    EXPECT_TRUE(waitFor(
        [&] { return display.coveringWindowsTitled(QStringLiteral("Canvasfall")).size() == 3; }));
    EXPECT_EQ(fourth.state(), QProcess::Running);
}

TEST_F(ScreenOnX11, AKeyEndsTheRun)
{
    Screensaver saver;
    saver.set({ { Key::MouseSen, QStringLiteral("20") }, { Key::Speed, QStringLiteral("1") } });
    saver.picture(QSize(200, 200));
    QProcess& process = saver.start();
    QList<Window> windows;
    ASSERT_TRUE(waitFor([&] {
        windows = display.coveringWindowsTitled(QStringLiteral("Canvasfall"));
        return windows.size() == 1;
    }));

    // A key press as the X server delivers it to the window that has the keyboard.
    XKeyEvent key {};
    key.type = KeyPress;
    key.display = display.get();
    key.window = windows.front();
    key.root = display.root();
    key.keycode = XKeysymToKeycode(display.get(), XK_Escape);
    key.same_screen = True;
    ASSERT_TRUE(waitFor([&] {
        XSendEvent(display.get(), key.window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
        XFlush(display.get());
        return process.waitForFinished(200);
    }));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

} // namespace
} // namespace canvasfall

// With --own-server the test runs on an Xvfb it starts itself; otherwise on $DISPLAY.
int main(int argc, char** argv)
{
    std::optional<PrivateXServer> server;
    if (argc > 1 && std::string(argv[1]) == "--own-server") {
        server.emplace();
        if (!server->isRunning()) {
            std::fprintf(stderr, "could not start Xvfb\n");
            return 1;
        }
        setenv("DISPLAY", server->displayName().c_str(), 1);
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    int status = 0;
    {
        QCoreApplication application(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    return status;
}
