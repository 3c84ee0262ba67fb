/*
 * Runs the built program as a child process against one Xvfb server that the global environment
 * starts before all tests and stops after them. Each fixture test gets its own temporary folder,
 * named to the program through XDG and data-folder variables, and usually its own
 * override-redirect host window. Tests create the host first, start the child with the host's id,
 * then poll the X server for the child's embedded window, its size and its pixels. Afterwards they
 * resize or destroy the host, or send SIGTERM, and check the wait status and the lock files left
 * in the folder.
 */
#include "ChildProcess.h"
#include "XServer.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <sys/wait.h>

namespace {

// Set by XServerEnvironment::SetUp before any test runs and cleared after all of them; each
// fixture reads its display from here.
XServer* server = nullptr;

class XServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override { server = new XServer; }
    void TearDown() override
    {
        delete server;
        server = nullptr;
    }
};

// One test: a host window of its own on the shared server, a folder of settings and data that
// nothing else reads, and the program started with them.
class HostWindowTest : public ::testing::Test {
protected:
    // pixelsOfColour compares this value against the low 24 bits of each pixel, so any count above
    // zero means part of the host is still uncovered.
    static constexpr unsigned long HostBackground = 0x00FF00FF; // magenta, never painted

    void SetUp() override
    {
        // A failed ASSERT in SetUp skips the test body, so no test runs without a display.
        ASSERT_TRUE(server && server->display()) << "Xvfb did not start";
        m_display = server->display();
        std::string pattern = (std::filesystem::temp_directory_path() / "canvasfall-XXXXXX");
        // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern is a writable
        // std::string; it returns null on failure.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        m_folder = pattern;
        for (const char* name : { "config", "data", "share" })
            std::filesystem::create_directory(m_folder / name);
    }

    void TearDown() override
    {
        // Tests that destroy the host themselves reset m_host to 0. The existence check limits the
        // destroy call to a window the server still knows.
        if (m_host && hostExists())
            XDestroyWindow(m_display, m_host);
        // Flushes the destroy request to the server before the folder is removed.
        XSync(m_display, False);
        std::filesystem::remove_all(m_folder);
    }

    void createHost(int width, int height)
    {
        m_host = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 20, 30,
            static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0, HostBackground);
        // Like a screensaver host's window: no window manager moves or decorates it.
        XSetWindowAttributes attributes {};
        attributes.override_redirect = True;
        // Set before mapping, so the map request reaches the server directly instead of passing
        // through a window manager.
        XChangeWindowAttributes(m_display, m_host, CWOverrideRedirect, &attributes);
        XMapWindow(m_display, m_host);
        // The window must exist on the server before its id is handed to the child.
        XSync(m_display, False);
    }

    std::unique_ptr<ChildProcess> start(const std::vector<std::string>& arguments,
        std::map<std::string, std::string> environment = {})
    {
        const std::string folder = m_folder.string();
        // emplace leaves existing keys alone, so an entry passed in by the caller, such as
        // QT_QPA_PLATFORM=offscreen, wins over these defaults.
        environment.emplace("DISPLAY", server->displayName());
        environment.emplace("QT_QPA_PLATFORM", "xcb");
        environment.emplace("XDG_CONFIG_HOME", folder + "/config");
        // The runtime folder is the test folder itself, which is where the music-lock checks look
        // for canvasfall-music.lock.
        environment.emplace("XDG_RUNTIME_DIR", folder);
        environment.emplace("CANVASFALL_DATA_DIR", folder + "/data");
        environment.emplace("CANVASFALL_SHARE_DIR", folder + "/share");
        // The child's output goes to output.txt in the folder, and output() reads that file back.
        return std::make_unique<ChildProcess>(
            CANVASFALL_PROGRAM, arguments, environment, folder + "/output.txt");
    }

    std::string output() const
    {
        // Yields an empty string when the file is missing or empty.
        std::ifstream file(m_folder / "output.txt");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The sizes of the host window's mapped children.
    std::vector<std::pair<int, int>> childSizes() const
    {
        std::vector<std::pair<int, int>> sizes;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        // Returns an empty list when the tree cannot be queried, for example after the host is
        // gone.
        if (!XQueryTree(m_display, m_host, &root, &parent, &children, &count))
            return sizes;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes {};
            if (XGetWindowAttributes(m_display, children[i], &attributes)
                && attributes.map_state == IsViewable)
                sizes.emplace_back(attributes.width, attributes.height);
        }
        // XQueryTree may leave the list null when there are no children.
        if (children)
            XFree(children);
        return sizes;
    }

    bool hasChildOfSize(int width, int height) const
    {
        for (const auto& size : childSizes()) {
            if (size == std::pair(width, height))
                return true;
        }
        return false;
    }

    // Whether a mapped top-level window of the process covers the whole screen.
    bool screenCoveredByWindowOf(pid_t pid) const
    {
        const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        const int screenWidth = DisplayWidth(m_display, DefaultScreen(m_display));
        const int screenHeight = DisplayHeight(m_display, DefaultScreen(m_display));
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        // Only the root's direct children, the top-level windows, are examined, and the loop stops
        // at the first match.
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return false;
        bool covered = false;
        for (unsigned int i = 0; i < count && !covered; ++i) {
            XWindowAttributes attributes {};
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* value = nullptr;
            if (!XGetWindowAttributes(m_display, children[i], &attributes)
                || attributes.map_state != IsViewable || attributes.width != screenWidth
                || attributes.height != screenHeight)
                continue;
            // Requests one CARDINAL item. Xlib hands back 32-bit property data as an array of
            // long, hence the read through unsigned long.
            if (XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                    &format, &items, &after, &value)
                    == Success
                && value) {
                // Counts as covered only when exactly one pid value is present and it equals the
                // child's pid.
                covered = items == 1 && *reinterpret_cast<unsigned long*>(value) == unsigned(pid);
                XFree(value);
            }
        }
        if (children)
            XFree(children);
        return covered;
    }

    bool hostExists() const
    {
        XWindowAttributes attributes {};
        // XGetWindowAttributes returns zero when the window is unknown to the server.
        return XGetWindowAttributes(m_display, m_host, &attributes) != 0;
    }

    // How many pixels of the host's area show the colour, as the screen shows them.
    int pixelsOfColour(int width, int height, unsigned long colour) const
    {
        // Reads the area from the host's origin; when no image can be taken, the count is 0.
        XImage* image = XGetImage(m_display, m_host, 0, 0, static_cast<unsigned>(width),
            static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return 0;
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Masking drops the byte above red so the pixel can be compared with a 0xRRGGBB
                // value.
                if ((XGetPixel(image, x, y) & 0xFFFFFF) == colour)
                    ++count;
            }
        }
        XDestroyImage(image);
        return count;
    }

    Display* m_display = nullptr;
    Window m_host = 0;
    std::filesystem::path m_folder;
};

TEST_F(HostWindowTest, PreviewFillsTheHostWindowFollowsItsSizeAndEndsWithIt)
{
    createHost(320, 240);
    // The preview form passes the host id in decimal as the second argument.
    const auto preview = start({ "/p", std::to_string(m_host) });

    // ASSERT is used because every later check needs the embedded child; output() is attached to
    // help diagnose a failure.
    ASSERT_TRUE(waitFor([&] { return hasChildOfSize(320, 240); })) << output();
    // The built-in picture, not the host's background, fills the corner.
    EXPECT_TRUE(waitFor([&] { return pixelsOfColour(153, 115, HostBackground) == 0; }));

    XResizeWindow(m_display, m_host, 400, 300);
    XSync(m_display, False);
    EXPECT_TRUE(waitFor([&] { return hasChildOfSize(400, 300); })) << output();

    XDestroyWindow(m_display, m_host);
    XSync(m_display, False);
    // Reset so TearDown does not try to destroy the window again.
    m_host = 0;
    const std::optional<int> status = preview->waitForExit();
    // An empty result from waitForExit is treated as the child still running.
    ASSERT_TRUE(status) << "the preview outlived its host window";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << output();
}

TEST_F(HostWindowTest, PreviewWithoutAWindowToShowInEndsQuietly)
{
    createHost(50, 50);
    const std::string vanished = std::to_string(m_host);
    // The window is destroyed right away, so its id names a window the server no longer knows.
    XDestroyWindow(m_display, m_host);
    XSync(m_display, False);
    m_host = 0;

    struct Case {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
    };
    const Case cases[] = {
        { { "/p", vanished }, {} }, // a window that no longer exists
        { { "/p" }, {} }, // no window named
        { { "/p", "123456" }, { { "QT_QPA_PLATFORM", "offscreen" } } }, // no X11 to embed in
    };
    for (const Case& c : cases) {
        const auto preview = start(c.arguments, c.environment);
        const std::optional<int> status = preview->waitForExit();
        // The last argument identifies the case in failure messages.
        ASSERT_TRUE(status) << c.arguments.back();
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << c.arguments.back() << ": " << *status << output();
    }
}

// An 8 x 8 picture of one colour as a 24-bit BMP, small enough to paint in a moment.
void writeBmp(
    const std::filesystem::path& path, unsigned char red, unsigned char green, unsigned char blue)
{
    // A 14-byte file header plus a 40-byte info header put the pixels at offset 54. There are 8 ×
    // 8 × 3 = 192 pixel bytes, and each 24-byte row is already a multiple of 4, so no row padding
    // is needed.
    constexpr int Side = 8;
    constexpr int PixelBytes = Side * Side * 3;
    auto put32 = [](std::string& out, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string data = "BM";
    // File size: 54 + 192 = 246 bytes.
    put32(data, 54 + PixelBytes);
    // Two reserved 16-bit fields, both zero.
    put32(data, 0);
    put32(data, 54);
    // The info header's size, which identifies its layout.
    put32(data, 40);
    put32(data, Side);
    // A positive height means the rows are stored bottom-up.
    put32(data, Side);
    put32(data, 1 | (24 << 16)); // one plane, 24 bits a pixel
    // Compression 0, uncompressed RGB.
    put32(data, 0);
    put32(data, PixelBytes);
    // Horizontal and vertical resolution in pixels per metre.
    put32(data, 2835);
    put32(data, 2835);
    // Colours used and important, both 0.
    put32(data, 0);
    put32(data, 0);
    for (int i = 0; i < Side * Side; ++i) {
        // BMP stores each pixel in blue, green, red order.
        data += static_cast<char>(blue);
        data += static_cast<char>(green);
        data += static_cast<char>(red);
    }
    // The temporary stream writes and closes the file at the end of the statement.
    std::ofstream(path, std::ios::binary) << data;
}

TEST_F(HostWindowTest, HostModePaintsInItsWindowFollowsItsSizeAndEndsOnSigterm)
{
    const std::filesystem::path picture = m_folder / "data" / "red.bmp";
    writeBmp(picture, 255, 0, 0);
    // The data folder's List.txt names the picture, quoted, on one CRLF-terminated line.
    std::ofstream(m_folder / "data" / "List.txt") << '"' << picture.string() << "\"\r\n";
    createHost(320, 240);
    std::ostringstream hexId;
    // The hex form with its 0x prefix, as the parser accepts it for the variable.
    hexId << "0x" << std::hex << m_host;

    // As XScreenSaver starts it: its window in the variable, one-run options on the line.
    const auto run = start({ "-root", "--technique", "0", "--speed", "30000", "--background", "1",
                               "--no-clock", "--no-music", "--delay", "300" },
        { { "XSCREENSAVER_WINDOW", hexId.str() } });

    ASSERT_TRUE(waitFor([&] { return hasChildOfSize(320, 240); })) << output();
    // Exactly 64 red pixels means the 8 × 8 picture appears at its own size, once, with nothing
    // else red in the host.
    EXPECT_TRUE(waitFor([&] { return pixelsOfColour(320, 240, 0xFF0000) == 64; })) << output();
    EXPECT_EQ(pixelsOfColour(320, 240, HostBackground), 0);

    XResizeWindow(m_display, m_host, 500, 400);
    XSync(m_display, False);
    EXPECT_TRUE(waitFor([&] { return hasChildOfSize(500, 400); })) << output();
    // After the resize, the larger area must also show no host background while the picture stays
    // 64 pixels.
    EXPECT_TRUE(waitFor([&] {
        return pixelsOfColour(500, 400, HostBackground) == 0
            && pixelsOfColour(500, 400, 0xFF0000) == 64;
    }));

    // Time runs from just before the signal to the child's exit, and is both recorded as a test
    // property and printed.
    const auto signalled = std::chrono::steady_clock::now();
    run->signal(SIGTERM);
    const std::optional<int> status = run->waitForExit();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - signalled);
    ASSERT_TRUE(status) << "still running after SIGTERM";
    // The status must show the child ended by SIGTERM itself, not by calling exit.
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status << output();
    RecordProperty("sigterm_to_exit_ms", static_cast<int>(elapsed.count()));
    std::cout << "SIGTERM to exit: " << elapsed.count() << " ms\n";
}

// A host (and a shell) tells a program that ended on its SIGTERM from one that failed by the wait
// status: a run inside a host ends by the signal, but only after stopping its music and freeing
// what it holds, here the lock that makes it the one process playing the songs.
TEST_F(HostWindowTest, SigtermEndsAHostRunByTheSignalAfterACleanShutdown)
{
    const std::filesystem::path musicLock = m_folder / "canvasfall-music.lock";
    createHost(1280, 800); // as large as the screen: a host's blanking window
    const auto run = start({ "--window-id", std::to_string(m_host) });
    ASSERT_TRUE(waitFor([&] { return hasChildOfSize(1280, 800); })) << output();
    // The lock exists while the run plays music, so the check runs only after the child has
    // appeared.
    EXPECT_TRUE(std::filesystem::exists(musicLock)) << "the only run did not take the music";

    run->signal(SIGTERM);
    const std::optional<int> status = run->waitForExit();
    ASSERT_TRUE(status) << "still running after SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status << output();
    // The lock's absence after exit shows the run cleaned up before the signal ended it.
    EXPECT_FALSE(std::filesystem::exists(musicLock)) << "ended without its clean shutdown";
}

// Outside a host, SIGTERM ends the run with status 0, as a key does.
TEST_F(HostWindowTest, SigtermEndsAFullScreenRunWithStatusZero)
{
    const auto run = start({ "/s", "--no-music" });
    // With no host, the run is judged by a top-level window of its own pid that covers the whole
    // screen.
    ASSERT_TRUE(waitFor([&] { return screenCoveredByWindowOf(run->pid()); })) << output();
    run->signal(SIGTERM);
    const std::optional<int> status = run->waitForExit();
    ASSERT_TRUE(status) << "still running after SIGTERM";
    // Unlike a host run, this one exits normally with status 0.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << output();
}

TEST_F(HostWindowTest, TheHostsSettingsPreviewPlaysNoMusic)
{
    createHost(320, 240); // inside the host's settings dialog
    // --root together with --window-id is the settings-dialog form, which takes no music lock.
    const auto run = start({ "--root", "--window-id", std::to_string(m_host) });
    ASSERT_TRUE(waitFor([&] { return hasChildOfSize(320, 240); })) << output();
    EXPECT_FALSE(std::filesystem::exists(m_folder / "canvasfall-music.lock"));
}

TEST_F(HostWindowTest, HostModeEndsWhenItsWindowIsDestroyed)
{
    createHost(200, 150);
    // Music is turned off, so this test depends only on the window's lifetime.
    const auto run = start({ "--window-id", std::to_string(m_host), "--no-music" });
    ASSERT_TRUE(waitFor([&] { return hasChildOfSize(200, 150); })) << output();

    XDestroyWindow(m_display, m_host);
    XSync(m_display, False);
    m_host = 0;
    const std::optional<int> status = run->waitForExit();
    ASSERT_TRUE(status) << "the run outlived its host window";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << output();
}

TEST_F(HostWindowTest, CommandLinesThatEndAtOnceSaySo)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string said; // the whole output when it ends in a newline, else a part of it
    };
    // Status 0 means the line ends at once with success, and 2 means it was refused. /x is
    // expected to end silently with empty output.
    const Case cases[] = {
        { { "/a" }, 0, "screen locker" },
        { { "--help" }, 0, "--window-id" },
        { { "--version" }, 0, "canvasfall 1.1." },
        { { "/x" }, 0, "" },
        { { "--window-id", "twelve" }, 2, "not a window id" },
        { { "-root", "--speed", "fast" }, 2, "--speed needs a whole number from 1 to 30000" },
        { { "--bogus" }, 2, "canvasfall: unknown option \"--bogus\" (see canvasfall --help)\n" },
        { { "/s", "--settings" }, 2, "unknown option \"--settings\"" },
        { { "/s", "--filter", "9999" }, 2, "--filter needs a whole number from 0 to 500" },
        { { "--delay", "0", "/s" }, 2, "--delay needs a whole number from 1 to 300" },
        { { "/c", "--no-music" }, 2, "--no-music is for a run" },
    };
    for (const Case& c : cases) {
        const auto run = start(c.arguments);
        const std::optional<int> status = run->waitForExit();
        ASSERT_TRUE(status) << c.arguments.front();
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.status)
            << c.arguments.front() << ": " << *status;
        const std::string said = output();
        // An empty or newline-terminated expectation must match the whole output exactly; anything
        // else only has to appear somewhere in it.
        if (c.said.empty() || c.said.back() == '\n') {
            EXPECT_EQ(said, c.said);
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
        // A refusal is one line.
        if (c.status == 2) {
            // Counts newlines in the output: a refusal must print exactly one.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new XServerEnvironment);
    return RUN_ALL_TESTS();
}
