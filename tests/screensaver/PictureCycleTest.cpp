#include "screensaver/PictureCycle.h"

#include "painting/SeededRandomSource.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace canvasfall {
namespace {

using Names = std::vector<std::string>;

const std::string DefaultPicture = "/data/default.jpg";

// Ticks the cycle for the given number of seconds, with a painting ending right after every
// change, and returns the entries selected by the changes.
Names changesOver(PictureCycle& cycle, int seconds)
{
    Names shown;
    for (int second = 0; second < seconds; ++second) {
        if (cycle.tick()) {
            shown.push_back(cycle.entries()[std::size_t(cycle.selectedIndex())]);
            cycle.paintingFinished();
        }
    }
    return shown;
}

TEST(PictureCycle, ThreeEntriesComeInListOrderEveryDelay)
{
    PictureCycle cycle({ "a", "b", "c" }, DefaultPicture, 5);
    EXPECT_EQ(cycle.selectedIndex(), 0);
    EXPECT_EQ(cycle.nextIndex(), 1);
    EXPECT_EQ(changesOver(cycle, 4), Names());
    EXPECT_EQ(changesOver(cycle, 1), Names({ "b" }));
    EXPECT_EQ(changesOver(cycle, 20), Names({ "c", "a", "b", "c" }));
}

TEST(PictureCycle, OneEntryIsSelectedAgainAndAgain)
{
    PictureCycle cycle({ "only" }, DefaultPicture, 2);
    EXPECT_EQ(cycle.nextIndex(), 0);
    EXPECT_EQ(changesOver(cycle, 6), Names({ "only", "only", "only" }));
}

TEST(PictureCycle, AnEmptyListShowsTheDefaultPicture)
{
    PictureCycle cycle({}, DefaultPicture, 1);
    EXPECT_EQ(cycle.entries(), Names { DefaultPicture });
    EXPECT_EQ(cycle.lastIndex(), 0);
    EXPECT_EQ(cycle.nextIndex(), 0);
}

TEST(PictureCycle, ZeroOrNegativeDelayNeverChanges)
{
    for (int delay : { 0, -1 }) {
        PictureCycle cycle({ "a", "b" }, DefaultPicture, delay);
        EXPECT_EQ(changesOver(cycle, 40000), Names()) << delay;
        EXPECT_EQ(cycle.delayTicks(), PictureCycle::TickLimit) << delay;
    }
}

TEST(PictureCycle, TicksDuringAPaintingPassTheDelayAndWaitForItsEnd)
{
    PictureCycle cycle({ "a", "b", "c" }, DefaultPicture, 3);
    for (int second = 0; second < 3; ++second)
        cycle.tick();
    EXPECT_EQ(cycle.selectedIndex(), 1);
    // The painting of b takes 10 s: its ticks count on but change nothing.
    for (int second = 0; second < 10; ++second)
        EXPECT_FALSE(cycle.tick());
    cycle.paintingFinished();
    EXPECT_EQ(changesOver(cycle, 3), Names({ "c" }));
}

TEST(PictureCycle, TheTickCountStopsAtItsLimitWithoutChanging)
{
    PictureCycle cycle({ "a", "b" }, DefaultPicture, PictureCycle::TickLimit);
    int changes = 0;
    for (int second = 0; second < PictureCycle::TickLimit + 100; ++second)
        changes += cycle.tick() ? 1 : 0;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cycle.delayTicks(), PictureCycle::TickLimit);
}

// A decoder over a fixed set of good paths, counting its calls; the small paths it refuses
// quietly, as a shell's reader refuses a picture below the minimum size.
struct FakeDecoder final : PictureDecoder {
    explicit FakeDecoder(
        std::set<std::string> goodPaths = {}, std::set<std::string> smallPaths = {})
        : good(std::move(goodPaths))
        , small(std::move(smallPaths))
    {
    }

    std::optional<std::string> decode(const std::string& path) override
    {
        asked.push_back(path);
        quiet = minimumSide > 0 && small.contains(path);
        if (quiet)
            return "smaller than 200 x 200 pixels";
        if (!good.contains(path))
            return "no such file";
        return std::nullopt;
    }
    void setMinimumSide(int side) override { minimumSide = side; }
    bool refusedQuietly() const override { return quiet; }

    std::set<std::string> good;
    std::set<std::string> small;
    int minimumSide = 0;
    bool quiet = false;
    Names asked;
};

struct LoadRun {
    PictureCycle::Shown shown;
    Names reports;
};

LoadRun loadWith(PictureCycle& cycle, FakeDecoder& decoder)
{
    LoadRun run;
    run.shown = cycle.loadSelected(
        decoder, [&](const std::string& line) { run.reports.push_back(line); });
    return run;
}

bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(PictureCycle, ABadEntryIsSkippedAndTheCycleGoesOnAfterTheShownOne)
{
    PictureCycle cycle({ "a", "bad", "c", "d" }, DefaultPicture, 1);
    FakeDecoder decoder({ "a", "c", "d" });
    ASSERT_TRUE(cycle.tick());
    const LoadRun run = loadWith(cycle, decoder);
    EXPECT_EQ(run.shown.path, "c");
    EXPECT_FALSE(run.shown.builtIn);
    EXPECT_EQ(cycle.selectedIndex(), 2);
    EXPECT_EQ(cycle.nextIndex(), 3);
    ASSERT_EQ(run.reports.size(), 1U);
    EXPECT_TRUE(holds(run.reports.front(), "bad"));
    EXPECT_TRUE(holds(run.reports.front(), "no such file"));

    // The second time round the same bad entry is skipped again without a second report.
    cycle.paintingFinished();
    Names reports;
    for (int change = 0; change < 3; ++change) {
        ASSERT_TRUE(cycle.tick());
        const Names more = loadWith(cycle, decoder).reports;
        reports.insert(reports.end(), more.begin(), more.end());
        cycle.paintingFinished();
    }
    EXPECT_EQ(cycle.entries()[std::size_t(cycle.selectedIndex())], "c");
    EXPECT_TRUE(reports.empty());
}

TEST(PictureCycle, NothingShowableFallsBackToDefaultThenBuiltIn)
{
    PictureCycle cycle({ "x", "y" }, DefaultPicture, 1);
    FakeDecoder withDefault({ DefaultPicture });
    const LoadRun first = loadWith(cycle, withDefault);
    EXPECT_EQ(first.shown.path, DefaultPicture);
    EXPECT_EQ(first.reports.size(), 2U);
    EXPECT_EQ(cycle.selectedIndex(), 0); // every entry tried once: back where it started

    FakeDecoder nothing;
    const LoadRun second = loadWith(cycle, nothing);
    EXPECT_TRUE(second.shown.builtIn);
    EXPECT_EQ(nothing.asked, (Names { "x", "y", DefaultPicture }));
}

// Icons and thumbnails found in the list's folders are no fault: they are passed over without a
// line, and are not counted among the pictures that cannot be shown. A small file the list names
// itself was chosen, and the default picture is the list's stand-in: both show at any size.
TEST(PictureCycle, SmallPicturesFoundInFoldersAreSkippedWithoutALine)
{
    const Names walked = { "folder/icon", "folder/missing", "listed-small", "folder/photo" };
    const Names listed = { "folder", "listed-small" };
    const std::set<std::string> small = { "folder/icon", "listed-small", DefaultPicture };
    const struct {
        int minimum;
        Names shown; // three changes in a row
        std::size_t reports;
    } cases[] = {
        { 200, { "listed-small", "folder/photo", "listed-small" }, 1 },
        { 0, { "folder/icon", "listed-small", "folder/photo" }, 1 },
    };
    for (const auto& c : cases) {
        PictureCycle cycle(walked, DefaultPicture, 1);
        cycle.setMinimumPictureSize(c.minimum, listed);
        FakeDecoder decoder({ "folder/icon", "listed-small", "folder/photo" }, small);
        Names shown;
        std::size_t reports = 0;
        for (int change = 0; change < 3; ++change) {
            const LoadRun run = loadWith(cycle, decoder);
            shown.push_back(run.shown.path);
            reports += run.reports.size();
            for (const std::string& line : run.reports)
                EXPECT_TRUE(holds(line, "folder/missing")) << line;
            cycle.selectNext();
        }
        EXPECT_EQ(shown, c.shown) << c.minimum;
        EXPECT_EQ(reports, c.reports) << c.minimum;
    }

    // A list of nothing but small pictures from folders shows the default one, however small,
    // still without a line.
    PictureCycle smallOnly({ "folder/a", "folder/b" }, DefaultPicture, 1);
    smallOnly.setMinimumPictureSize(200, { "folder" });
    FakeDecoder smallDecoder({ DefaultPicture }, { "folder/a", "folder/b", DefaultPicture });
    const LoadRun run = loadWith(smallOnly, smallDecoder);
    EXPECT_EQ(run.shown.path, DefaultPicture);
    EXPECT_TRUE(run.reports.empty()) << run.reports.front();
}

TEST(PictureCycle, ManyFailuresNameTheFirstFewAndCountTheRest)
{
    const int named = PictureCycle::NamedFailuresPerChange;
    const struct {
        int missing;
        int lines;
        const char* countLine; // the last line, or nullptr when every failure is named
    } cases[] = {
        { named, named, nullptr },
        { named + 1, named + 1, "1 more picture of the list cannot be shown either" },
        { 5000, named + 1, "4995 more pictures of the list cannot be shown either" },
    };
    for (const auto& c : cases) {
        Names entries;
        for (int i = 0; i < c.missing; ++i)
            entries.push_back("/gone/" + std::to_string(i) + ".jpg");
        entries.push_back("good");
        PictureCycle cycle(entries, DefaultPicture, 1);
        FakeDecoder decoder({ "good" });

        const LoadRun first = loadWith(cycle, decoder);
        EXPECT_EQ(first.shown.path, "good") << c.missing;
        ASSERT_EQ(first.reports.size(), std::size_t(c.lines)) << c.missing;
        for (std::size_t i = 0; i < std::size_t(named); ++i)
            EXPECT_TRUE(holds(first.reports[i], entries[i])) << first.reports[i];
        if (c.countLine) {
            EXPECT_EQ(first.reports.back(), c.countLine);
        }

        // Counted entries are reported as well: going round again says nothing.
        cycle.selectNext();
        cycle.selectNext();
        EXPECT_TRUE(loadWith(cycle, decoder).reports.empty()) << c.missing;
    }
}

TEST(PictureCycle, AnEmptyListTriesTheDefaultPictureOnce)
{
    PictureCycle cycle({}, DefaultPicture, 1);
    FakeDecoder nothing;
    const LoadRun run = loadWith(cycle, nothing);
    EXPECT_TRUE(run.shown.builtIn);
    EXPECT_EQ(nothing.asked, Names { DefaultPicture });
    EXPECT_EQ(run.reports.size(), 1U);
}

TEST(PictureCycle, ShuffledEveryRoundShowsEachEntryOnceAndNoneTwiceInARow)
{
    SeededRandomSource random(77);
    const Names entries { "a", "b", "c", "d", "e" };
    PictureCycle cycle(entries, DefaultPicture, 1, ShuffleMode::On, random);
    Names shown { entries[std::size_t(cycle.selectedIndex())] };
    while (shown.size() < entries.size() * 50) {
        const int announced = cycle.nextIndex();
        const Names changed = changesOver(cycle, 1);
        ASSERT_EQ(changed.size(), 1U);
        EXPECT_EQ(changed.front(), entries[std::size_t(announced)]);
        shown.push_back(changed.front());
    }
    bool listOrderEveryRound = true;
    for (std::size_t round = 0; round < shown.size(); round += entries.size()) {
        const Names thisRound(shown.begin() + long(round), shown.begin() + long(round + 5));
        EXPECT_EQ(std::set<std::string>(thisRound.begin(), thisRound.end()).size(), 5U) << round;
        listOrderEveryRound = listOrderEveryRound && thisRound == entries;
    }
    EXPECT_FALSE(listOrderEveryRound);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_NE(shown[i], shown[i - 1]) << "change " << i;
}

// Shuffled, the search for a showable entry crosses from one round into the next, whose order
// brings back entries already tried: each is read once in a change, and the search neither stops
// before every entry has been tried nor goes round for ever.
TEST(PictureCycle, ShuffledSkippingTriesEveryEntryOnceAcrossARoundsEnd)
{
    for (const int goodCount : { 0, 1, 2 }) {
        SCOPED_TRACE(std::to_string(goodCount) + " showable");
        Names entries;
        std::set<std::string> good;
        for (int i = 0; i < 7; ++i) {
            entries.push_back("p" + std::to_string(i));
            if (i < goodCount)
                good.insert(entries.back());
        }
        SeededRandomSource random(5);
        PictureCycle cycle(entries, DefaultPicture, 1, ShuffleMode::On, random);
        for (int change = 0; change < 60; ++change) {
            FakeDecoder decoder(good);
            const LoadRun run = loadWith(cycle, decoder);
            std::map<std::string, int> reads;
            for (const std::string& path : decoder.asked)
                ++reads[path];
            for (const auto& [path, count] : reads)
                EXPECT_EQ(count, 1) << path << " in change " << change;
            if (goodCount == 0) {
                EXPECT_EQ(reads.size(), entries.size() + 1); // and the default picture
                EXPECT_TRUE(run.shown.builtIn);
            } else {
                EXPECT_TRUE(good.contains(run.shown.path)) << run.shown.path;
                EXPECT_EQ(run.shown.path, entries[std::size_t(cycle.selectedIndex())]);
            }
            cycle.selectNext();
        }
    }
}

// The run walks the list's folders while it already shows pictures, and the cycle takes in the
// whole list when it comes: in list order it goes on after the entry on the screen, shuffled it
// begins a round of every entry, never with the one on the screen.
TEST(PictureCycle, AListTakenInGoesOnFromThePictureOnTheScreen)
{
    const Names whole { "a", "f1", "f2", "c" };
    const struct {
        const char* name;
        Names before;
        std::string shown;
        Names next; // the entries the next changes select, in list order
    } cases[] = {
        { "after the default picture", {}, DefaultPicture, { "a", "f1", "f2", "c", "a" } },
        { "after the built-in picture", {}, "", { "a", "f1", "f2", "c", "a" } },
        { "after a listed file", { "a", "c" }, "a", { "f1", "f2", "c", "a" } },
        { "after the last one", { "a", "c" }, "c", { "a", "f1", "f2", "c" } },
        { "after a file no longer listed", { "gone" }, "gone", { "a", "f1", "f2", "c" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureCycle cycle(c.before, DefaultPicture, 1);
        EXPECT_EQ(cycle.standsIn(), c.before.empty());
        cycle.takeEntries(whole, c.shown);
        EXPECT_FALSE(cycle.standsIn());
        EXPECT_EQ(cycle.entries(), whole);
        EXPECT_EQ(changesOver(cycle, int(c.next.size())), c.next);
    }

    // Found empty, the list keeps the default picture standing in.
    PictureCycle empty({}, DefaultPicture, 1);
    empty.takeEntries({}, DefaultPicture);
    EXPECT_TRUE(empty.standsIn());
    EXPECT_EQ(empty.entries(), Names { DefaultPicture });
}

TEST(PictureCycle, AShuffledListTakenInBeginsARoundOfEveryEntryWithoutTheShownOne)
{
    const Names whole { "a", "b", "c", "d", "e" };
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        SeededRandomSource random(seed);
        PictureCycle cycle({ "c" }, DefaultPicture, 1, ShuffleMode::On, random);
        cycle.takeEntries(whole, "c");
        const Names round = changesOver(cycle, int(whole.size()));
        EXPECT_EQ(std::set<std::string>(round.begin(), round.end()).size(), whole.size());
        EXPECT_NE(round.front(), "c");
    }
}

// A failure of an entry reported before the list was taken in is not reported again.
TEST(PictureCycle, AListTakenInKeepsWhatWasReported)
{
    PictureCycle cycle({ "gone", "a" }, DefaultPicture, 1);
    FakeDecoder decoder({ "a", "b" });
    EXPECT_EQ(loadWith(cycle, decoder).reports.size(), 1U);
    cycle.takeEntries({ "gone", "a", "b" }, "a");
    const LoadRun next = [&] {
        cycle.selectNext();
        return loadWith(cycle, decoder);
    }();
    EXPECT_EQ(next.shown.path, "b");
    cycle.selectNext();
    EXPECT_TRUE(loadWith(cycle, decoder).reports.empty());
}

} // namespace
} // namespace canvasfall
