#include "screensaver/PictureCycle.h"

#include "screensaver/BuiltInPicture.h"

#include <QSet>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

const QString DefaultPicture = QStringLiteral("/data/default.jpg");

QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* name : list)
        result.append(QString::fromLatin1(name));
    return result;
}

// Ticks the cycle for the given number of seconds, with a painting ending right after every
// change, and returns the entries selected by the changes.
QStringList changesOver(PictureCycle& cycle, int seconds)
{
    QStringList shown;
    for (int second = 0; second < seconds; ++second) {
        if (cycle.tick()) {
            shown.append(cycle.entries()[cycle.selectedIndex()]);
            cycle.paintingFinished();
        }
    }
    return shown;
}

TEST(PictureCycle, ThreeEntriesComeInListOrderEveryDelay)
{
    PictureCycle cycle(names({ "a", "b", "c" }), DefaultPicture, 5);
    EXPECT_EQ(cycle.selectedIndex(), 0);
    EXPECT_EQ(cycle.nextIndex(), 1);
    EXPECT_EQ(changesOver(cycle, 4), QStringList());
    EXPECT_EQ(changesOver(cycle, 1), names({ "b" }));
    EXPECT_EQ(changesOver(cycle, 20), names({ "c", "a", "b", "c" }));
}

TEST(PictureCycle, OneEntryIsSelectedAgainAndAgain)
{
    PictureCycle cycle(names({ "only" }), DefaultPicture, 2);
    EXPECT_EQ(cycle.nextIndex(), 0);
    EXPECT_EQ(changesOver(cycle, 6), names({ "only", "only", "only" }));
}

TEST(PictureCycle, AnEmptyListShowsTheDefaultPicture)
{
    PictureCycle cycle({}, DefaultPicture, 1);
    EXPECT_EQ(cycle.entries(), QStringList { DefaultPicture });
    EXPECT_EQ(cycle.lastIndex(), 0);
    EXPECT_EQ(cycle.nextIndex(), 0);
}

TEST(PictureCycle, ZeroOrNegativeDelayNeverChanges)
{
    for (int delay : { 0, -1 }) {
        PictureCycle cycle(names({ "a", "b" }), DefaultPicture, delay);
        EXPECT_EQ(changesOver(cycle, 40000), QStringList()) << delay;
        EXPECT_EQ(cycle.delayTicks(), PictureCycle::TickLimit) << delay;
    }
}

TEST(PictureCycle, TicksDuringAPaintingPassTheDelayAndWaitForItsEnd)
{
    PictureCycle cycle(names({ "a", "b", "c" }), DefaultPicture, 3);
    for (int second = 0; second < 3; ++second)
        cycle.tick();
    EXPECT_EQ(cycle.selectedIndex(), 1);
    // The painting of b takes 10 s: its ticks count on but change nothing.
    for (int second = 0; second < 10; ++second)
        EXPECT_FALSE(cycle.tick());
    cycle.paintingFinished();
    EXPECT_EQ(changesOver(cycle, 3), names({ "c" }));
}

TEST(PictureCycle, TheTickCountStopsAtItsLimitWithoutChanging)
{
    PictureCycle cycle(names({ "a", "b" }), DefaultPicture, PictureCycle::TickLimit);
    int changes = 0;
    for (int second = 0; second < PictureCycle::TickLimit + 100; ++second)
        changes += cycle.tick() ? 1 : 0;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(cycle.delayTicks(), PictureCycle::TickLimit);
}

// A loader over a fixed set of good paths, counting its calls.
struct FakeLoader {
    QSet<QString> good;
    QStringList asked;

    PictureLoadResult operator()(const QString& path)
    {
        asked.append(path);
        if (!good.contains(path))
            return { QImage(), QStringLiteral("no such file") };
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        return { image, {} };
    }
};

struct LoadRun {
    PictureCycle::Shown shown;
    QStringList reports;
};

LoadRun loadWith(PictureCycle& cycle, FakeLoader& loader)
{
    LoadRun run;
    run.shown = cycle.loadSelected([&](const QString& path) { return loader(path); },
        [&](const QString& line) { run.reports.append(line); });
    return run;
}

TEST(PictureCycle, ABadEntryIsSkippedAndTheCycleGoesOnAfterTheShownOne)
{
    PictureCycle cycle(names({ "a", "bad", "c", "d" }), DefaultPicture, 1);
    FakeLoader loader { { QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d") }, {} };
    ASSERT_TRUE(cycle.tick());
    const LoadRun run = loadWith(cycle, loader);
    EXPECT_EQ(run.shown.path, QStringLiteral("c"));
    EXPECT_EQ(cycle.selectedIndex(), 2);
    EXPECT_EQ(cycle.nextIndex(), 3);
    ASSERT_EQ(run.reports.size(), 1);
    EXPECT_TRUE(run.reports.front().contains(QStringLiteral("bad")));
    EXPECT_TRUE(run.reports.front().contains(QStringLiteral("no such file")));

    // The second time round the same bad entry is skipped again without a second report.
    cycle.paintingFinished();
    QStringList reports;
    for (int change = 0; change < 3; ++change) {
        ASSERT_TRUE(cycle.tick());
        reports += loadWith(cycle, loader).reports;
        cycle.paintingFinished();
    }
    EXPECT_EQ(cycle.entries()[cycle.selectedIndex()], QStringLiteral("c"));
    EXPECT_TRUE(reports.isEmpty());
}

TEST(PictureCycle, NothingShowableFallsBackToDefaultThenBuiltIn)
{
    PictureCycle cycle(names({ "x", "y" }), DefaultPicture, 1);
    FakeLoader withDefault { { DefaultPicture }, {} };
    const LoadRun first = loadWith(cycle, withDefault);
    EXPECT_EQ(first.shown.path, DefaultPicture);
    EXPECT_EQ(first.reports.size(), 2);
    EXPECT_EQ(cycle.selectedIndex(), 0); // every entry tried once: back where it started

    FakeLoader nothing;
    const LoadRun second = loadWith(cycle, nothing);
    EXPECT_EQ(second.shown.path, BuiltInPicture::name());
    EXPECT_FALSE(second.shown.image.isNull());
    EXPECT_EQ(
        nothing.asked, (QStringList { QStringLiteral("x"), QStringLiteral("y"), DefaultPicture }));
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
        QStringList entries;
        for (int i = 0; i < c.missing; ++i)
            entries.append(QStringLiteral("/gone/%1.jpg").arg(i));
        entries.append(QStringLiteral("good"));
        PictureCycle cycle(entries, DefaultPicture, 1);
        FakeLoader loader { { QStringLiteral("good") }, {} };

        const LoadRun first = loadWith(cycle, loader);
        EXPECT_EQ(first.shown.path, QStringLiteral("good")) << c.missing;
        ASSERT_EQ(first.reports.size(), c.lines) << c.missing;
        for (int i = 0; i < named; ++i)
            EXPECT_TRUE(first.reports[i].contains(entries[i])) << first.reports[i].toStdString();
        if (c.countLine) {
            EXPECT_EQ(first.reports.back(), QLatin1String(c.countLine));
        }

        // Counted entries are reported as well: going round again says nothing.
        cycle.selectNext();
        cycle.selectNext();
        EXPECT_TRUE(loadWith(cycle, loader).reports.isEmpty()) << c.missing;
    }
}

TEST(PictureCycle, AnEmptyListTriesTheDefaultPictureOnce)
{
    PictureCycle cycle({}, DefaultPicture, 1);
    FakeLoader nothing;
    const LoadRun run = loadWith(cycle, nothing);
    EXPECT_EQ(run.shown.path, BuiltInPicture::name());
    EXPECT_EQ(nothing.asked, QStringList { DefaultPicture });
    EXPECT_EQ(run.reports.size(), 1);
}

} // namespace
} // namespace canvasfall
