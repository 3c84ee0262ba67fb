#include "platform/win32/screensaver/PictureListWalker.h"

#include "platform/win32/screensaver/VisibleFolderListing.h"
#include "store/ListEntryPath.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <windows.h>

using canvasfall::ListEntryPath;
using canvasfall::PictureFolders;
using canvasfall::win32::PictureListWalker;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr UINT PicturesFound = WM_APP + 9;

// A folder whose listing waits until the test lets it go, as one on a sleeping network share
// does. The walk's thread owns it, and may outlive the test's walker.
struct StalledFolder {
    fs::path path;
    HANDLE letGo = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> waiting = false;

    ~StalledFolder() { CloseHandle(letGo); }

    static PictureFolders::Listing listing(std::shared_ptr<StalledFolder> stalled)
    {
        return [stalled](const fs::path& folder, std::error_code& error) {
            if (folder == stalled->path) {
                stalled->waiting = true;
                // Bounded, so that a walker that waited for its thread fails instead of hanging.
                WaitForSingleObject(stalled->letGo, 60000);
                stalled->waiting = false;
            }
            return PictureFolders::listFolder(folder, error);
        };
    }
};

// A window of the test's thread, as the run's window is, that takes what the walk has found.
class WalkWindow {
public:
    WalkWindow()
    {
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PictureListWalkerTest";
        RegisterClassW(&windowClass);
        window = CreateWindowW(L"PictureListWalkerTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
            windowClass.hInstance, nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~WalkWindow() { DestroyWindow(window); }

    // Handles messages until told is true or the time is up.
    template <typename Condition> bool pumpUntil(Condition told, std::chrono::milliseconds patience)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!told()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            MSG message {};
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        }
        return true;
    }

    std::unique_ptr<PictureListWalker> walker = std::make_unique<PictureListWalker>(PicturesFound);
    std::vector<PictureListWalker::Found> found;
    int messages = 0;
    HWND window = nullptr;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l)
    {
        auto* self = reinterpret_cast<WalkWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == PicturesFound) {
            ++self->messages;
            if (self->walker)
                for (PictureListWalker::Found& each : self->walker->takeFound())
                    self->found.push_back(std::move(each));
            return 0;
        }
        return DefWindowProcW(window, message, w, l);
    }
};

class PictureListWalkerTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path()
            / ("canvasfall-walker-" + std::to_string(GetCurrentProcessId()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_root / "album");
        for (const char* name : { "album/2.jpg", "album/10.jpg", "single.png" })
            std::ofstream(m_root / name) << "not decoded";
        m_stalled->path = m_root / "album";
    }
    void TearDown() override
    {
        SetEvent(m_stalled->letGo);
        std::error_code error;
        fs::remove_all(m_root, error);
    }

    std::string entry(const char* name) const
    {
        return ListEntryPath::entryOf(m_root / fs::path(name).make_preferred());
    }
    PictureFolders stalledFolders() const
    {
        PictureFolders folders({ "jpg", "png" });
        folders.setListing(StalledFolder::listing(m_stalled));
        return folders;
    }

    fs::path m_root;
    std::shared_ptr<StalledFolder> m_stalled = std::make_shared<StalledFolder>();
};

} // namespace

// The window hears of the list's files while a folder cannot be read, and of the whole list
// when it can.
TEST_F(PictureListWalkerTest, TellsTheFilesWhileAFolderStallsAndTheWholeListAfter)
{
    WalkWindow window;
    window.walker->start(window.window, { entry("album"), entry("single.png") }, stalledFolders());
    ASSERT_TRUE(window.pumpUntil([&] { return !window.found.empty() && m_stalled->waiting; }, 10s));
    EXPECT_FALSE(window.found.front().complete);
    EXPECT_EQ(window.found.front().found.entries, std::vector<std::string> { entry("single.png") });
    EXPECT_TRUE(window.walker->isWalking());

    SetEvent(m_stalled->letGo);
    ASSERT_TRUE(window.pumpUntil([&] { return window.found.size() == 2; }, 10s));
    EXPECT_TRUE(window.found.back().complete);
    EXPECT_EQ(window.found.back().found.entries,
        (std::vector<std::string> {
            entry("album/2.jpg"), entry("album/10.jpg"), entry("single.png") }));
    EXPECT_FALSE(window.walker->isWalking());
}

// A run that ends while the walk waits on a folder lets go of the walker at once, and the walk,
// let go later, posts nothing to a window that no longer wants it.
TEST_F(PictureListWalkerTest, GoesAtOnceWhileAFolderStallsAndTellsNothingAfter)
{
    WalkWindow window;
    window.walker->start(window.window, { entry("album") }, stalledFolders());
    ASSERT_TRUE(window.pumpUntil([&] { return m_stalled->waiting.load(); }, 10s));
    window.walker.reset();

    // The walk's thread owns what it uses: once it has ended, only the test holds the folder.
    SetEvent(m_stalled->letGo);
    ASSERT_TRUE(window.pumpUntil([&] { return m_stalled.use_count() == 1; }, 10s));
    MSG message {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_EQ(window.messages, 0);
}

// Windows hides by an attribute: what it hides is left out of a folder, files and folders alike.
TEST(VisibleFolderListing, LeavesOutWhatWindowsHides)
{
    const fs::path folder = fs::temp_directory_path()
        / ("canvasfall-hidden-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder / "shown");
    fs::create_directories(folder / "hidden-folder");
    std::ofstream(folder / "shown" / "a.jpg") << "x";
    std::ofstream(folder / "hidden-folder" / "b.jpg") << "x";
    std::ofstream(folder / "hidden.jpg") << "x";
    std::ofstream(folder / "c.jpg") << "x";
    for (const char* name : { "hidden-folder", "hidden.jpg" }) {
        const std::wstring path = (folder / name).wstring();
        SetFileAttributesW(path.c_str(), GetFileAttributesW(path.c_str()) | FILE_ATTRIBUTE_HIDDEN);
    }
    const bool hides
        = (GetFileAttributesW((folder / "hidden.jpg").wstring().c_str()) & FILE_ATTRIBUTE_HIDDEN)
        != 0;
    PictureFolders folders({ "jpg" });
    folders.setListing(&canvasfall::win32::VisibleFolderListing::list);
    const PictureFolders::Result result = folders.walk(folder);
    std::vector<std::string> names;
    for (const fs::path& picture : result.pictures)
        names.push_back(picture.lexically_relative(folder).generic_string());
    fs::remove_all(folder);
    if (!hides)
        GTEST_SKIP() << "the file system keeps no hidden attribute here";
    EXPECT_EQ(names, (std::vector<std::string> { "c.jpg", "shown/a.jpg" }));
    EXPECT_TRUE(result.problems.empty());
}
