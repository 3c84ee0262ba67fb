#include "music/MusicController.h"

#include "FakeMidiPlayer.h"
#include "music/SoundOffTimer.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>

namespace canvasfall {
namespace {

using Switches = std::array<int, 10>;
using KeyOutcome = MusicController::KeyOutcome;

constexpr int SongSeconds = 3;

Switches songsOn(std::initializer_list<int> songs)
{
    Switches switches {};
    for (int song : songs)
        switches[song - 1] = 1;
    return switches;
}

const Switches AllOn = songsOn({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });

// A screensaver run with a fake player: each second both timers tick and the song goes on.
struct MusicRun {
    explicit MusicRun(Switches switches, const std::string& soundOff = "0", bool musicOn = true)
        : settings(switches)
        , controller(
              player, [](int song) { return std::to_string(song) + ".mid"; },
              [this] {
                  ++settingsReads;
                  return settings;
              },
              soundOff, musicOn)
    {
    }

    void seconds(int count)
    {
        for (int i = 0; i < count; ++i) {
            controller.tickMidi();
            controller.tickSoundOff();
            player.secondPasses();
        }
    }

    FakeMidiPlayer player { SongSeconds };
    Switches settings;
    int settingsReads = 0;
    MusicController controller;
};

struct PlaylistCase {
    const char* name;
    Switches switches;
    std::vector<int> songs; // the songs started, in order, one every SongSeconds
};

class PlaylistTest : public testing::TestWithParam<PlaylistCase> { };

// Every song starts at the first tick after the previous one ended, so n songs take exactly
// n * SongSeconds seconds; a switched-off song never plays and a switched-on one is never passed.
TEST_P(PlaylistTest, PlaysTheNextSwitchedOnSongWheneverNothingSounds)
{
    const PlaylistCase& test = GetParam();
    MusicRun run(test.switches);
    run.seconds(int(test.songs.size()) * SongSeconds);
    EXPECT_EQ(run.player.played, test.songs);
}

INSTANTIATE_TEST_SUITE_P(Songs, PlaylistTest,
    testing::Values(PlaylistCase { "AllOn", AllOn, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2 } },
        PlaylistCase { "OneAndThreeOn", songsOn({ 1, 3 }), { 1, 3, 1, 3 } },
        PlaylistCase { "OneAndFourOn", songsOn({ 1, 4 }), { 1, 4, 1, 4 } },
        PlaylistCase { "NoneOn", songsOn({}), {} },
        PlaylistCase { "WrapsPastTen", songsOn({ 2, 9 }), { 2, 9, 2, 9, 2 } },
        PlaylistCase { "OnlyTenOn", songsOn({ 10 }), { 10, 10, 10 } },
        PlaylistCase {
            "ValuesOtherThanOneAreOff", { 1, 2, -1, 1, 0, 0, 0, 0, 0, 0 }, { 1, 4, 1 } }),
    [](const testing::TestParamInfo<PlaylistCase>& info) { return info.param.name; });

TEST(Playlist, NoSongPlaysAtAllWhenNoneIsOn)
{
    MusicRun run(songsOn({}));
    run.seconds(100);
    EXPECT_TRUE(run.player.played.empty());
    EXPECT_EQ(run.controller.keyPressed(MusicKey::S), KeyOutcome::Handled);
    EXPECT_TRUE(run.player.played.empty());
}

struct KeyCase {
    const char* name;
    MusicKey key;
    KeyOutcome outcome;
    int stops;
    std::vector<int> songsOneSecondLater; // for the keys that do not end the run
};

class MusicKeyTest : public testing::TestWithParam<KeyCase> { };

// Song 1 is playing when the key comes.
TEST_P(MusicKeyTest, ActsByKey)
{
    const KeyCase& test = GetParam();
    MusicRun run(AllOn);
    run.seconds(1);
    ASSERT_EQ(run.player.played, std::vector<int> { 1 });

    EXPECT_EQ(run.controller.keyPressed(test.key), test.outcome);
    EXPECT_EQ(run.player.stops, test.stops);
    if (test.outcome == KeyOutcome::EndRun)
        return; // the window ends the run here
    run.seconds(1);
    EXPECT_EQ(run.player.played, test.songsOneSecondLater);
}

INSTANTIATE_TEST_SUITE_P(Keys, MusicKeyTest,
    testing::Values(KeyCase { "N", MusicKey::N, KeyOutcome::Handled, 1, { 1, 2 } },
        KeyCase { "Q", MusicKey::Q, KeyOutcome::Handled, 1, { 1 } },
        KeyCase { "S", MusicKey::S, KeyOutcome::Handled, 0, { 1, 1 } },
        KeyCase { "Other", MusicKey::Other, KeyOutcome::EndRun, 1, {} }),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(MusicKeys, QSilencesForTheRestOfTheRunUntilS)
{
    MusicRun run(AllOn);
    run.seconds(SongSeconds + 1); // song 2 has started
    ASSERT_EQ(run.player.played, (std::vector<int> { 1, 2 }));

    run.controller.keyPressed(MusicKey::Q);
    run.seconds(60);
    EXPECT_EQ(run.player.played, (std::vector<int> { 1, 2 }));
    EXPECT_FALSE(run.player.IsPlaying());

    // S reads the settings again: song 2, where the cycle stands, is still on and plays again.
    run.settings = songsOn({ 2, 5 });
    const int readsBefore = run.settingsReads;
    run.controller.keyPressed(MusicKey::S);
    EXPECT_EQ(run.settingsReads, readsBefore + 1);
    run.seconds(2 * SongSeconds);
    EXPECT_EQ(run.player.played, (std::vector<int> { 1, 2, 2, 5 }));
}

TEST(MusicKeys, SNeverPlaysASwitchedOffSong)
{
    // Within the first second, before any tick, and with song 1 off.
    MusicRun first(songsOn({ 3, 7 }));
    first.controller.keyPressed(MusicKey::S);
    EXPECT_EQ(first.player.played, std::vector<int> { 3 });

    // After Q, with the song the cycle stands on switched off in the meantime.
    MusicRun run(AllOn);
    run.seconds(SongSeconds + 1);
    run.controller.keyPressed(MusicKey::Q);
    run.settings = songsOn({ 7 });
    run.controller.keyPressed(MusicKey::S);
    EXPECT_EQ(run.player.played, (std::vector<int> { 1, 2, 7 }));
}

TEST(MusicKeys, NWhenTheNextSongsAreOffSkipsToTheNextOneOn)
{
    MusicRun run(songsOn({ 1, 6 }));
    run.seconds(1);
    run.controller.keyPressed(MusicKey::N);
    run.seconds(1);
    EXPECT_EQ(run.player.played, (std::vector<int> { 1, 6 }));
}

TEST(MusicKeys, NWhileNothingSoundsLeavesTheCycleAsItWas)
{
    MusicRun run(songsOn({ 1, 2 }));
    run.controller.keyPressed(MusicKey::N);
    run.seconds(2 * SongSeconds);
    EXPECT_EQ(run.player.played, (std::vector<int> { 1, 2 }));
}

TEST(MusicOff, TheRunStaysSilentButOtherKeysStillEndIt)
{
    MusicRun run(AllOn, "0", false);
    run.seconds(30);
    for (MusicKey key : { MusicKey::S, MusicKey::N, MusicKey::Q, MusicKey::S })
        EXPECT_EQ(run.controller.keyPressed(key), KeyOutcome::Handled);
    run.seconds(30);
    EXPECT_TRUE(run.player.played.empty());
    EXPECT_EQ(run.controller.keyPressed(MusicKey::Other), KeyOutcome::EndRun);
}

struct SoundOffCase {
    const char* name;
    const char* setting;
    std::optional<int> limitSeconds;
};

class SoundOffTest : public testing::TestWithParam<SoundOffCase> { };

TEST_P(SoundOffTest, StopsTheMusicForGoodAtTheLimit)
{
    const SoundOffCase& test = GetParam();
    MusicRun run(AllOn, test.setting);
    if (!test.limitSeconds) {
        run.seconds(SoundOffTimer::LastTick + 10);
        EXPECT_EQ(run.player.stops, 0);
        EXPECT_EQ(run.controller.soundTicks(), 0);
        return;
    }
    run.seconds(*test.limitSeconds - 1);
    EXPECT_EQ(run.player.stops, 0);
    run.seconds(1);
    EXPECT_EQ(run.player.stops, 1);
    EXPECT_FALSE(run.player.IsPlaying());

    // No song starts by itself, and one started with S is stopped again at the next tick.
    const std::size_t songsBefore = run.player.played.size();
    run.seconds(10);
    EXPECT_EQ(run.player.played.size(), songsBefore);
    run.controller.keyPressed(MusicKey::S);
    EXPECT_EQ(run.player.played.size(), songsBefore + 1);
    run.seconds(1);
    EXPECT_FALSE(run.player.IsPlaying());
    EXPECT_EQ(run.player.stops, 12);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundOffTest,
    testing::Values(SoundOffCase { "OneMinute", "1", 60 }, SoundOffCase { "FiveMinutes", "5", 300 },
        SoundOffCase { "SevenMinutes", "7", 420 }, // not among the dialog's choices
        SoundOffCase { "EightHours", "480", 28800 }, SoundOffCase { "Blanks", " 2 ", 120 },
        SoundOffCase { "Never", "0", std::nullopt },
        SoundOffCase { "Negative", "-3", std::nullopt },
        SoundOffCase { "NotANumber", "soon", std::nullopt },
        SoundOffCase { "Empty", "", std::nullopt },
        SoundOffCase { "BeyondSixteenBits", "99999", std::nullopt }),
    [](const testing::TestParamInfo<SoundOffCase>& info) { return info.param.name; });

TEST(SoundOff, TicksWrapAfterAlmostADayAndSStartsTheMusicAgain)
{
    MusicRun run(AllOn, "1");
    run.seconds(SoundOffTimer::LastTick);
    EXPECT_EQ(run.controller.soundTicks(), SoundOffTimer::LastTick);
    EXPECT_EQ(run.player.stops, SoundOffTimer::LastTick - 60 + 1); // every tick from the 60th

    run.seconds(1); // past the last tick: one more stop, then the count starts again
    EXPECT_EQ(run.controller.soundTicks(), 0);
    const int stopsAtWrap = run.player.stops;
    EXPECT_EQ(stopsAtWrap, SoundOffTimer::LastTick - 60 + 2);

    const std::size_t songsBefore = run.player.played.size();
    run.controller.keyPressed(MusicKey::S);
    run.seconds(59);
    EXPECT_EQ(run.player.stops, stopsAtWrap);
    EXPECT_GT(run.player.played.size(), songsBefore + 2); // the playlist goes on by itself
    run.seconds(1);
    EXPECT_EQ(run.player.stops, stopsAtWrap + 1);
}

} // namespace
} // namespace canvasfall
