// The idle watcher's lock on what its folder may hold: its own file, another watcher's lock, and
// things put there to make it overwrite or block (a link, a FIFO, someone else's file).

#include "platform/linux/idle/WatcherLock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace canvasfall {
namespace {

namespace fs = std::filesystem;

class WatcherLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/canvasfall-lock-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    static void put(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string read(const fs::path& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path folder;
};

TEST_F(WatcherLockTest, TheFirstHoldsItAndNotesItsProcessAndTheSecondIsTurnedAway)
{
    const fs::path path = folder / "canvasfall-idle.lock";
    // What a watcher that has ended left in it.
    put(path, "123456789\n");
    WatcherLock first(path);
    ASSERT_EQ(first.tryAcquire(), WatcherLock::Outcome::Acquired) << first.failure();
    EXPECT_EQ(read(path), std::to_string(getpid()) + "\n");

    WatcherLock second(path);
    EXPECT_EQ(second.tryAcquire(), WatcherLock::Outcome::HeldByAnother);
    EXPECT_EQ(read(path), std::to_string(getpid()) + "\n") << "the one turned away wrote";
}

struct RefusedCase {
    const char* name;
    const char* why; // part of what failure() must say
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedLock : public WatcherLockTest, public testing::WithParamInterface<RefusedCase> { };

// Each fails at once with the path and the system's reason, and changes nothing anywhere.
TEST_P(RefusedLock, FailsWithTheReasonAndLeavesEverythingAsItWas)
{
    const std::string name = GetParam().name;
    fs::path path = folder / "canvasfall-idle.lock";
    const fs::path target = folder / "precious.txt";
    if (name == "link_to_a_file") {
        put(target, "the person's own words\n");
        fs::create_symlink(target, path);
    } else if (name == "link_to_nowhere") {
        fs::create_symlink(target, path);
    } else if (name == "fifo") {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else if (name == "folder") {
        fs::create_directory(path);
    } else if (name == "folder_cannot_be_made") {
        put(folder / "file", "");
        path = folder / "file" / "canvasfall-idle.lock";
    }

    WatcherLock lock(path);
    EXPECT_EQ(lock.tryAcquire(), WatcherLock::Outcome::Failed);
    EXPECT_NE(lock.failure().find(path.string() + ": "), std::string::npos) << lock.failure();
    EXPECT_NE(lock.failure().find(GetParam().why), std::string::npos) << lock.failure();
    if (name == "link_to_a_file") {
        EXPECT_EQ(read(target), "the person's own words\n");
    } else if (name == "link_to_nowhere") {
        EXPECT_FALSE(fs::exists(target)) << "the link's target was made";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(InThePlaceOfTheLock, RefusedLock, testing::Values(
    RefusedCase { "link_to_a_file", "symbolic link" },
    RefusedCase { "link_to_nowhere", "symbolic link" },
    RefusedCase { "fifo", "not a regular file" },
    RefusedCase { "folder", "Is a directory" },
    RefusedCase { "folder_cannot_be_made", "Not a directory" }),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });
// clang-format on

// Run as root, the watcher may find another user's file in the lock's place: it locks it, but
// writes nothing into it.
TEST_F(WatcherLockTest, SomeoneElsesFileIsLockedButNotWritten)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const fs::path path = folder / "canvasfall-idle.lock";
    put(path, "someone else's\n");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    WatcherLock lock(path);
    EXPECT_EQ(lock.tryAcquire(), WatcherLock::Outcome::Acquired) << lock.failure();
    EXPECT_EQ(read(path), "someone else's\n");
}

} // namespace
} // namespace canvasfall
