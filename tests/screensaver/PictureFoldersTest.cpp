#include "screensaver/PictureFolders.h"

#include "screensaver/ListedPictures.h"
#include "screensaver/ProblemLines.h"
#include "store/ListEntryPath.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stop_token>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace canvasfall {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> Formats = { "jpg", ".JPEG", "png", "gif", "bmp" };

// A folder of its own under the system's temporary folder, removed with everything in it.
class PictureFoldersTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "canvasfall-folders-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // Readable by everyone, for the walk as an ordinary user.
        fs::permissions(m_root,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                | fs::perms::others_read | fs::perms::others_exec);
    }

    void TearDown() override
    {
        std::error_code error;
        for (const fs::path& folder : m_locked)
            fs::permissions(folder, fs::perms::owner_all, error);
        fs::remove_all(m_root, error);
    }

    const fs::path& root() const { return m_root; }

    // Makes the files named, relative to the root, with the folders on their way.
    void makeFiles(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            const fs::path path = m_root / name;
            fs::create_directories(path.parent_path());
            std::ofstream(path) << "not decoded";
        }
    }

    void makeFolder(const std::string& name) { fs::create_directories(m_root / name); }

    void lock(const std::string& name)
    {
        fs::permissions(m_root / name, fs::perms::none);
        m_locked.push_back(m_root / name);
    }

    // The pictures as paths relative to the root, in their order.
    std::vector<std::string> relative(const std::vector<fs::path>& pictures) const
    {
        std::vector<std::string> names;
        for (const fs::path& picture : pictures)
            names.push_back(picture.lexically_relative(m_root).generic_string());
        return names;
    }

private:
    fs::path m_root;
    std::vector<fs::path> m_locked;
};

TEST_F(PictureFoldersTest, WalksPicturesInNaturalOrderDepthFirst)
{
    makeFiles({ "img10.jpg", "img2.JPG", "IMG1.jpeg", "notes.txt", "img3.jpg.txt", "noextension",
        ".hidden.jpg", ".thumbnails/small.jpg", "a10/z.png", "a9/z.png", "b/x.gif",
        "b/deeper/y.bmp", "b/deeper/.cache/c.jpg", "looks-like.jpg/inside.png" });
    makeFolder("empty");
    // A file reached through a link is shown; a link to nowhere is not.
    fs::create_symlink(root() / "b" / "x.gif", root() / "linked.gif");
    fs::create_symlink(root() / "nowhere.jpg", root() / "broken.jpg");

    const PictureFolders::Result result = PictureFolders(Formats).walk(root());
    EXPECT_EQ(relative(result.pictures),
        (std::vector<std::string> { "a9/z.png", "a10/z.png", "b/deeper/y.bmp", "b/x.gif",
            "IMG1.jpeg", "img2.JPG", "img10.jpg", "linked.gif", "looks-like.jpg/inside.png" }));
    EXPECT_TRUE(result.problems.empty());
    EXPECT_FALSE(result.stoppedAtMaximum);
}

// Real folders hold what systems keep in them besides the person's pictures. Each name is made
// both as a folder holding a picture and as a picture file of that name.
TEST_F(PictureFoldersTest, LeavesOutHiddenEntriesAndTheFoldersSystemsFillWithTheirOwn)
{
    const struct {
        const char* name;
        bool shown;
    } cases[] = {
        { "photos", true },
        { ".hidden", false },
        { ".thumbnails", false },
        { "@eaDir", false },
        // NAS boxes write their folders on file systems that keep case, always so.
        { "@EADIR", true },
        { "#recycle", false },
        { "#Recycle", true },
        // Windows' own folders live on file systems that ignore case.
        { "$RECYCLE.BIN", false },
        { "$Recycle.Bin", false },
        { "System Volume Information", false },
        { "SYSTEM VOLUME INFORMATION", false },
        // Only the whole name counts.
        { "eaDir", true },
        { "recycle", true },
        { "thumbnails", true },
        { "System Volume", true },
        { "$RECYCLE.BIN.old", true },
    };
    for (const auto& c : cases)
        makeFiles({ std::string(c.name) + "/in.jpg" });
    const PictureFolders::Result result = PictureFolders(Formats).walk(root());
    const std::vector<std::string> shown = relative(result.pictures);
    for (const auto& c : cases) {
        const bool found
            = std::find(shown.begin(), shown.end(), std::string(c.name) + "/in.jpg") != shown.end();
        EXPECT_EQ(found, c.shown) << c.name;
    }
    EXPECT_TRUE(result.problems.empty());

    // A file is a picture by its name's ending alone, unless the name is hidden.
    makeFiles({ "files/.hidden.jpg", "files/@eaDir.jpg", "files/#recycle.jpg" });
    EXPECT_EQ(relative(PictureFolders(Formats).walk(root() / "files").pictures),
        (std::vector<std::string> { "files/#recycle.jpg", "files/@eaDir.jpg" }));
}

// An excluded folder is left out with everything below it, whichever way the walk reaches it.
TEST_F(PictureFoldersTest, LeavesOutExcludedFoldersAndEverythingBelowThem)
{
    makeFiles({ "album/keep.jpg", "album/junk/x.jpg", "album/junk/deeper/y.jpg",
        "album/other/z.jpg", "album/misc/w.jpg" });
    fs::create_directory_symlink(root() / "album" / "junk", root() / "album" / "zz-link-to-junk");
    fs::create_directory_symlink(root() / "album" / "other", root() / "other-by-link");
    const std::vector<std::string> all = { "album/junk/deeper/y.jpg", "album/junk/x.jpg",
        "album/keep.jpg", "album/misc/w.jpg", "album/other/z.jpg" };
    const struct {
        const char* what;
        std::vector<fs::path> excluded;
        std::vector<std::string> shown;
    } cases[] = {
        { "nothing excluded", {}, all },
        { "a folder", { root() / "album" / "junk" },
            { "album/keep.jpg", "album/misc/w.jpg", "album/other/z.jpg" } },
        { "with a separator at its end", { root() / "album" / "junk" / "" },
            { "album/keep.jpg", "album/misc/w.jpg", "album/other/z.jpg" } },
        { "by another path", { root() / "album" / "other" / ".." / "junk" / "deeper" },
            { "album/junk/x.jpg", "album/keep.jpg", "album/misc/w.jpg", "album/other/z.jpg" } },
        { "by a link to it", { root() / "other-by-link" },
            { "album/junk/deeper/y.jpg", "album/junk/x.jpg", "album/keep.jpg",
                "album/misc/w.jpg" } },
        { "a folder that is gone", { root() / "album" / "gone" }, all },
        { "the listed folder itself", { root() / "album" }, {} },
    };
    for (const auto& c : cases) {
        PictureFolders folders(Formats);
        folders.setExcludedFolders(c.excluded);
        EXPECT_EQ(relative(folders.expand({ root() / "album" }).pictures), c.shown) << c.what;
    }
}

TEST_F(PictureFoldersTest, FollowsLinksButWalksEachFolderOnce)
{
    makeFiles({ "album/one.jpg", "album/inner/two.jpg", "other/three.jpg" });
    // A loop back to the top, a loop inside, and a second way into a folder walked already.
    fs::create_directory_symlink(root(), root() / "album" / "inner" / "up");
    fs::create_directory_symlink(root() / "album", root() / "album" / "inner" / "self");
    fs::create_directory_symlink(root() / "other", root() / "zz-other-again");
    // A link met before the folder it leads to: the folder is walked where the link is.
    fs::create_directory_symlink(root() / "other", root() / "0-first-way");

    const PictureFolders::Result result = PictureFolders(Formats).walk(root());
    EXPECT_EQ(relative(result.pictures),
        (std::vector<std::string> {
            "0-first-way/three.jpg", "album/inner/two.jpg", "album/one.jpg" }));
    EXPECT_TRUE(result.problems.empty());

    // A list may name a folder by a link to it.
    EXPECT_EQ(relative(PictureFolders(Formats).walk(root() / "0-first-way").pictures),
        (std::vector<std::string> { "0-first-way/three.jpg" }));
}

// The walk of folder as an ordinary user, so that a folder's mode keeps it out even when the
// tests run as root: a child process gives up root and reports what it found line by line.
PictureFolders::Result walkAsOrdinaryUser(const fs::path& folder)
{
    if (::geteuid() != 0)
        return PictureFolders(Formats).walk(folder);
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t Nobody = 65534;
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(2);
        const PictureFolders::Result result = PictureFolders(Formats).walk(folder);
        std::ostringstream out;
        for (const fs::path& picture : result.pictures)
            out << "picture\t" << picture.string() << '\n';
        for (const PictureFolders::Problem& problem : result.problems)
            out << "problem\t" << problem.folder.string() << '\t' << problem.reason << '\n';
        const std::string text = out.str();
        const bool written
            = ::write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";

    PictureFolders::Result result;
    std::istringstream lines(text);
    for (std::string kind, first, second; std::getline(lines, kind, '\t');) {
        if (kind == "picture") {
            std::getline(lines, first);
            result.pictures.emplace_back(first);
        } else {
            std::getline(lines, first, '\t');
            std::getline(lines, second);
            result.problems.push_back({ first, second });
        }
    }
    return result;
}

TEST_F(PictureFoldersTest, AFolderThatCannotBeReadIsSkippedWithItsReason)
{
    makeFiles(
        { "a/one.jpg", "b-locked/two.jpg", "c/three.jpg", "c/d-locked/four.jpg", "c/e/five.jpg" });
    lock("b-locked");
    lock("c/d-locked");

    const PictureFolders::Result result = walkAsOrdinaryUser(root());
    EXPECT_EQ(relative(result.pictures),
        (std::vector<std::string> { "a/one.jpg", "c/e/five.jpg", "c/three.jpg" }));
    EXPECT_EQ(result.problems,
        (std::vector<PictureFolders::Problem> { { root() / "b-locked", "Permission denied" },
            { root() / "c" / "d-locked", "Permission denied" } }));
}

TEST_F(PictureFoldersTest, AMissingFolderGivesItsReasonAndNoPictures)
{
    const PictureFolders::Result result = PictureFolders(Formats).walk(root() / "gone");
    EXPECT_TRUE(result.pictures.empty());
    EXPECT_EQ(result.problems,
        (std::vector<PictureFolders::Problem> {
            { root() / "gone", "No such file or directory" } }));
}

TEST_F(PictureFoldersTest, AListKeepsItsOrderWithEachFolderInItsPlace)
{
    makeFiles({ "holiday/2.jpg", "holiday/1.jpg", "single.png", "holiday/10.jpg" });
    const std::vector<fs::path> entries = { root() / "single.png", root() / "holiday",
        root() / "missing.jpg", root() / "notes.txt" };

    // Entries that are not folders stay, whatever they name: the loader says what is wrong.
    EXPECT_EQ(relative(PictureFolders(Formats).expand(entries).pictures),
        (std::vector<std::string> { "single.png", "holiday/1.jpg", "holiday/2.jpg",
            "holiday/10.jpg", "missing.jpg", "notes.txt" }));

    const PictureFolders::Result bounded = PictureFolders(Formats, 3).expand(entries);
    EXPECT_EQ(relative(bounded.pictures),
        (std::vector<std::string> { "single.png", "holiday/1.jpg", "holiday/2.jpg" }));
    EXPECT_TRUE(bounded.stoppedAtMaximum);
    EXPECT_FALSE(PictureFolders(Formats, 6).expand(entries).stoppedAtMaximum);
}

TEST(PictureFolders, KnowsAPictureByItsNameEnding)
{
    const PictureFolders folders(Formats);
    const struct {
        const char* name;
        bool picture;
    } cases[] = {
        { "a.jpg", true },
        { "a.JPG", true },
        { "a.jpeg", true }, // given as ".JPEG"
        { "archive.tar.png", true },
        { "a.jpg.txt", false },
        { "a.pngx", false },
        { "a.jp", false },
        { "jpg", false },
        { "a.", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(folders.isPictureName(c.name), c.picture) << c.name;
}

// The run's list: a folder entry becomes its pictures in place, a file entry stays as it is
// whether or not it is there, and a list cut at the maximum says so.
TEST_F(PictureFoldersTest, AListedFolderStandsForItsPicturesWhereItIsListed)
{
    makeFiles({ "single.jpg", "album/b10.jpg", "album/b2.jpg", "album/.hidden.jpg",
        "album/notes.txt", "album/caf\xc3\xa9.png" });
    const auto entry
        = [this](const std::string& name) { return ListEntryPath::entryOf(root() / name); };
    const std::vector<std::string> list { entry("single.jpg"), entry("album"), entry("gone.jpg") };

    const ListedPictures::Result all = ListedPictures::expand(list, PictureFolders(Formats));
    EXPECT_EQ(all.entries,
        (std::vector<std::string> { entry("single.jpg"), entry("album/b2.jpg"),
            entry("album/b10.jpg"), entry("album/caf\xc3\xa9.png"), entry("gone.jpg") }));
    EXPECT_TRUE(all.problems.empty());
    for (const std::string& text : all.entries)
        EXPECT_EQ(ListEntryPath::entryOf(ListEntryPath::pathOf(text)), text);

    const ListedPictures::Result cut = ListedPictures::expand(list, PictureFolders(Formats, 2));
    EXPECT_EQ(
        cut.entries, (std::vector<std::string> { entry("single.jpg"), entry("album/b2.jpg") }));
    ASSERT_EQ(cut.problems.size(), 1U);
    EXPECT_NE(cut.problems.front().find("only the first 2"), std::string::npos)
        << cut.problems.front();
}

// A shell's formats may be costly to list: they are asked for once, and only when a folder's
// names must be judged.
TEST_F(PictureFoldersTest, AsksForTheFormatsOnlyWhenAFolderIsWalked)
{
    makeFiles({ "single.jpg", "album/b.jpg", "other/c.png" });
    fs::create_directory_symlink(root() / "album", root() / "linked-album");
    const auto entry
        = [this](const std::string& name) { return ListEntryPath::entryOf(root() / name); };
    const struct {
        std::vector<std::string> list;
        int asked;
        std::size_t pictures;
    } cases[] = {
        { {}, 0, 0 },
        { { entry("single.jpg"), entry("gone.jpg"), entry("gone/") }, 0, 3 },
        { { entry("single.jpg"), entry("album"), entry("other") }, 1, 3 },
        { { entry("linked-album") }, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.list));
        int asked = 0;
        const PictureFolders folders([&asked] {
            ++asked;
            return Formats;
        });
        EXPECT_EQ(ListedPictures::expand(c.list, folders).entries.size(), c.pictures);
        EXPECT_EQ(asked, c.asked);
    }
}

// Reading the list by a run, which shows the list's files while its folders are walked, and
// stops the walk when it ends.
TEST_F(PictureFoldersTest, TellsTheListsFilesBeforeWalkingAndStopsWhenAsked)
{
    makeFiles({ "a.jpg", "album/1.jpg", "album/2.jpg", "later/3.jpg" });
    const auto entry
        = [this](const std::string& name) { return ListEntryPath::entryOf(root() / name); };
    const std::vector<std::string> list { entry("album"), entry("a.jpg"), entry("later") };

    std::stop_source stop;
    std::vector<std::string> listedFolders;
    std::vector<std::string> filesWhenTold;
    PictureFolders folders(Formats);
    folders.setListing([&](const fs::path& folder, std::error_code& error) {
        listedFolders.push_back(relative({ folder }).front());
        // The run ends while the first folder is read.
        stop.request_stop();
        return PictureFolders::listFolder(folder, error);
    });
    const ListedPictures::Result stopped = ListedPictures::expand(
        list, folders, stop.get_token(), [&](std::vector<std::string> files) {
            EXPECT_TRUE(listedFolders.empty()) << "told after a folder was listed";
            filesWhenTold = std::move(files);
        });
    EXPECT_EQ(filesWhenTold, std::vector<std::string> { entry("a.jpg") });
    EXPECT_EQ(listedFolders, std::vector<std::string> { "album" });
    EXPECT_TRUE(stopped.entries.empty());

    // A list without folders, or without files, has nothing to tell early.
    for (const std::vector<std::string>& alone :
        { std::vector<std::string> { entry("a.jpg") }, { entry("album"), entry("later") } }) {
        bool told = false;
        ListedPictures::expand(
            alone, PictureFolders(Formats), {}, [&](std::vector<std::string>) { told = true; });
        EXPECT_FALSE(told) << alone.front();
    }
}

// A list naming a folder as large as a disk can meet hundreds it may not read: the first few
// are named, the rest counted, as the pictures that cannot be shown are.
TEST_F(PictureFoldersTest, FolderProblemsNameTheFirstFewAndCountTheRest)
{
    const int named = ProblemLines::NamedLines;
    const struct {
        int unreadable;
        std::size_t lines;
        const char* countLine; // the last line, or nullptr when every folder is named
    } cases[] = {
        { 1, 1, nullptr },
        { named, std::size_t(named), nullptr },
        { named + 1, std::size_t(named) + 1, "1 more folder cannot be read either" },
        { 300, std::size_t(named) + 1, "295 more folders cannot be read either" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unreadable);
        const fs::path top = root() / std::to_string(c.unreadable);
        for (int i = 0; i < c.unreadable; ++i)
            fs::create_directories(top / ("sub" + std::to_string(i)));
        // Every folder under the top one refuses to be read, as to a user without the right.
        PictureFolders folders(Formats);
        folders.setListing([&top](const fs::path& folder, std::error_code& error) {
            if (folder == top)
                return PictureFolders::listFolder(folder, error);
            error = std::make_error_code(std::errc::permission_denied);
            return std::vector<fs::directory_entry> {};
        });
        const ListedPictures::Result result
            = ListedPictures::expand({ ListEntryPath::entryOf(top) }, folders);
        ASSERT_EQ(result.problems.size(), c.lines);
        EXPECT_NE(result.problems.front().find("cannot read the folder "), std::string::npos);
        if (c.countLine)
            EXPECT_EQ(result.problems.back(), c.countLine);
        else
            EXPECT_NE(result.problems.back().find("cannot read the folder "), std::string::npos);
    }
}

} // namespace
} // namespace canvasfall
