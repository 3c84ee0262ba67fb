#include "platform/qt/music/FluidSynthMidiPlayer.h"

#include "FakeSoundOutput.h"
#include "TestSong.h"
#include "platform/qt/music/MidiPlayerFactory.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;
using Output = FluidSynthMidiPlayer::Output;

const QString SmallSoundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
constexpr int NoteCount = 3;
constexpr int NoteMilliseconds = 500;
constexpr double SongSeconds = NoteCount * NoteMilliseconds / 1000.0;

// Waits for a condition that another thread brings about; the limit is generous because the
// machines running the tests are shared.
bool becomesTrue(const std::function<bool()>& condition, std::chrono::seconds limit = 60s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

double rootMeanSquare(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// What the player prints, while a test listens.
class WarningRecorder {
public:
    WarningRecorder() { s_previous = qInstallMessageHandler(&WarningRecorder::record); }
    ~WarningRecorder() { qInstallMessageHandler(s_previous); }

    static QStringList mentioning(const QString& text)
    {
        std::lock_guard lock(s_mutex);
        return s_messages.filter(text);
    }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        std::lock_guard lock(s_mutex);
        s_messages << message;
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline std::mutex s_mutex;
    static inline QStringList s_messages;
};

class FluidSynthMidiPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(SmallSoundFont).isFile()) << "the synthesizer's package brings it";
        ASSERT_TRUE(folder.isValid());
        song = folder.filePath(QStringLiteral("song.mid"));
        ASSERT_TRUE(writeFile(song, testSong(NoteCount, NoteMilliseconds)));
        longSong = folder.filePath(QStringLiteral("long.mid"));
        ASSERT_TRUE(writeFile(longSong, testSong(2, 60000)));
    }

    QTemporaryDir folder;
    QString song;
    QString longSong;
    QStringList soundFonts { SmallSoundFont };
};

TEST_F(FluidSynthMidiPlayerTest, PlaysASongInRealTimeUntilItsEnd)
{
    const auto buffered = std::make_shared<FakeSoundOutput::Received>();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<FluidSynthMidiPlayer>()> make;
    };
    const Case cases[] = {
        { "silent",
            [&] { return std::make_unique<FluidSynthMidiPlayer>(soundFonts, Output::Silent); } },
        { "timed",
            [&] { return std::make_unique<FluidSynthMidiPlayer>(soundFonts, Output::Timed); } },
        { "sound device",
            [&] {
                return std::make_unique<FluidSynthMidiPlayer>(soundFonts, Output::SoundDevice);
            } },
        { "buffered output",
            [&] {
                return std::make_unique<FluidSynthMidiPlayer>(
                    soundFonts, FakeSoundOutput::opener(buffered));
            } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::unique_ptr<FluidSynthMidiPlayer> player = test.make();
        const auto start = std::chrono::steady_clock::now();
        player->PlayFile(song);
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_TRUE(becomesTrue([&] { return !player->IsPlaying(); }));
        // Whatever the output, the song takes its own time: a sink that renders faster than
        // real time would let the playlist race through the songs.
        const std::chrono::duration<double> played = std::chrono::steady_clock::now() - start;
        EXPECT_GE(played.count(), SongSeconds - 0.1);
        // Without a sound device nobody hears the song, and it is timed instead of rendered.
        if (std::string(test.name) == "timed" || !player->silenceReason().empty()) {
            EXPECT_EQ(player->renderedBlocks(), 0);
        }
    }
    // Rendered far ahead into a buffer, the song still ends when it has been heard, not when
    // its last block was handed over.
    EXPECT_GT(buffered->blockCount(), 0u);
    EXPECT_LT(buffered->queued(), 50ms);
}

// What a buffered output holds when a song is stopped or replaced is dropped at once: Q goes
// quiet, and N sounds the next song, without waiting for the buffer to play out.
class BufferedOutputTest : public FluidSynthMidiPlayerTest {
protected:
    // Plays the long song until the output holds several blocks of it.
    void playLongSongAhead()
    {
        player.PlayFile(longSong);
        ASSERT_TRUE(becomesTrue([&] { return received->blockCount() >= 3; }));
        ASSERT_GT(received->peak(0), 1.0e-3f);
    }

    // The blocks written after the flush-th flush, up to the next flush or the last block.
    std::vector<std::vector<float>> blocksAfterFlush(std::size_t flush)
    {
        std::lock_guard lock(received->mutex);
        const std::size_t from = received->flushes.at(flush);
        const std::size_t to = flush + 1 < received->flushes.size() ? received->flushes[flush + 1]
                                                                    : received->blocks.size();
        return { received->blocks.begin() + std::ptrdiff_t(from),
            received->blocks.begin() + std::ptrdiff_t(to) };
    }

    std::shared_ptr<FakeSoundOutput::Received> received
        = std::make_shared<FakeSoundOutput::Received>();
    FluidSynthMidiPlayer player { soundFonts, FakeSoundOutput::opener(received) };
};

TEST_F(BufferedOutputTest, StoppingDropsWhatIsQueuedAndSoundsNoMore)
{
    playLongSongAhead();
    player.StopPlaying();
    EXPECT_FALSE(player.IsPlaying());
    // The first song's request flushed an empty output; the stop flushes the queued blocks.
    ASSERT_TRUE(becomesTrue([&] { return received->flushCount() == 2; }));
    // Until the next song, the output gets nothing that sounds.
    player.PlayFile(song);
    ASSERT_TRUE(becomesTrue([&] { return received->flushCount() == 3; }));
    for (const std::vector<float>& block : blocksAfterFlush(1)) {
        float peak = 0.0f;
        for (float sample : block)
            peak = std::max(peak, std::fabs(sample));
        EXPECT_LT(peak, 1.0e-4f);
    }
}

TEST_F(BufferedOutputTest, TheNextSongStartsInTheFirstBlockAfterTheFlush)
{
    const QString chords = folder.filePath(QStringLiteral("chords.mid"));
    ASSERT_TRUE(writeFile(chords, testSong(2, 60000, 3)));
    const std::vector<float> expected = FluidSynthMidiPlayer::renderOffline(chords, soundFonts);
    playLongSongAhead();
    player.PlayFile(chords);
    ASSERT_TRUE(becomesTrue([&] {
        std::lock_guard lock(received->mutex);
        return received->flushes.size() == 2 && received->blocks.size() > received->flushes[1];
    }));
    const std::vector<float> first = blocksAfterFlush(1).front();
    // The first block after the flush is the new song from its first frame, as the synthesizer
    // renders it alone (but for what is left of the reverb of the song before).
    ASSERT_LE(first.size(), expected.size());
    std::vector<float> difference(first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        difference[i] = first[i] - expected[i];
    const double loudness = rootMeanSquare(expected, 0, first.size());
    EXPECT_GT(loudness, 1.0e-3);
    EXPECT_LT(rootMeanSquare(difference, 0, difference.size()), loudness / 10)
        << "loudness " << loudness;
}

// An output that fails (the sound server went away) ends the song that was sounding; the next
// songs are timed as without a device, and the reason is said once.
TEST_F(FluidSynthMidiPlayerTest, ALostOutputLeavesTheSongsTimedAndSaysWhy)
{
    WarningRecorder warnings;
    const auto received = std::make_shared<FakeSoundOutput::Received>();
    received->blocksBeforeLoss = 2;
    FluidSynthMidiPlayer player(soundFonts, FakeSoundOutput::opener(received));
    player.PlayFile(longSong);
    EXPECT_TRUE(becomesTrue([&] { return !player.IsPlaying(); }, 30s));
    EXPECT_EQ(received->blockCount(), 2u);
    const std::int64_t rendered = player.renderedBlocks();

    const auto start = std::chrono::steady_clock::now();
    player.PlayFile(song);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(becomesTrue([&] { return !player.IsPlaying(); }));
    const std::chrono::duration<double> played = std::chrono::steady_clock::now() - start;
    EXPECT_GE(played.count(), SongSeconds - 0.1);
    EXPECT_EQ(player.renderedBlocks(), rendered);
    EXPECT_NE(player.silenceReason().find("unplugged"), std::string::npos)
        << player.silenceReason();
    EXPECT_EQ(WarningRecorder::mentioning(QStringLiteral("unplugged")).size(), 1);
}

TEST_F(FluidSynthMidiPlayerTest, IsNotPlayingAtOnceForFilesThatAreNoSong)
{
    const QString missing = folder.filePath(QStringLiteral("missing.mid"));
    const QString directory = folder.filePath(QStringLiteral("folder.mid"));
    ASSERT_TRUE(QDir().mkpath(directory));
    const QString empty = folder.filePath(QStringLiteral("empty.mid"));
    ASSERT_TRUE(writeFile(empty, {}));
    const QString noise = folder.filePath(QStringLiteral("noise.mid"));
    QByteArray randomBytes(4096, '\0');
    QRandomGenerator generator(7);
    for (char& byte : randomBytes)
        byte = char(generator.bounded(256));
    ASSERT_TRUE(writeFile(noise, randomBytes));

    FluidSynthMidiPlayer player(soundFonts, Output::Silent);
    for (const QString& bad : { missing, directory, empty, noise }) {
        SCOPED_TRACE(bad.toStdString());
        player.PlayFile(bad);
        EXPECT_FALSE(player.IsPlaying());
        // Also when it replaces a song that is sounding.
        player.PlayFile(longSong);
        ASSERT_TRUE(player.IsPlaying());
        player.PlayFile(bad);
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST_F(FluidSynthMidiPlayerTest, NamesEachSongItCannotPlayOnceWithTheReason)
{
    // Songs that begin like MIDI songs but that the synthesizer would drop without a word.
    const QByteArray good = testSong(NoteCount, NoteMilliseconds);
    constexpr int HeaderBytes = 14;
    QByteArray manyTracks = good.left(10) + QByteArray("\x01\x7C", 2) + good.mid(12, 2);
    for (int i = 0; i < 380; ++i)
        manyTracks += good.mid(HeaderBytes);
    QByteArray garbage = good.left(HeaderBytes);
    QRandomGenerator generator(11);
    for (int i = 0; i < 64; ++i)
        garbage.append(char(0x80 | generator.bounded(128)));
    struct BadSong {
        QString name;
        QByteArray bytes;
        QString reason;
    };
    const BadSong badSongs[] = {
        { QStringLiteral("truncated.mid"), good.chopped(7), QStringLiteral("cut short") },
        { QStringLiteral("garbage.mid"), garbage, QStringLiteral("garbage") },
        { QStringLiteral("tracks.mid"), manyTracks, QStringLiteral("380 tracks") },
    };

    WarningRecorder warnings;
    FluidSynthMidiPlayer player(soundFonts, Output::Silent);
    for (const BadSong& bad : badSongs) {
        SCOPED_TRACE(bad.name.toStdString());
        const QString path = folder.filePath(bad.name);
        ASSERT_TRUE(writeFile(path, bad.bytes));
        // Asked for again and again, as the playlist does, also in place of a sounding song.
        for (int turn = 0; turn < 3; ++turn) {
            player.PlayFile(path);
            EXPECT_FALSE(player.IsPlaying());
            player.PlayFile(longSong);
            ASSERT_TRUE(player.IsPlaying());
        }
        const QStringList lines = WarningRecorder::mentioning(path);
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.front().contains(bad.reason)) << lines.front().toStdString();
        EXPECT_FALSE(lines.front().contains('\n'));
    }
    EXPECT_TRUE(WarningRecorder::mentioning(longSong).isEmpty());
}

TEST_F(FluidSynthMidiPlayerTest, StopPlayingIsHarmlessAnyNumberOfTimes)
{
    FluidSynthMidiPlayer player(soundFonts, Output::Silent);
    player.StopPlaying(); // before anything was ever played
    EXPECT_FALSE(player.IsPlaying());

    player.PlayFile(longSong);
    EXPECT_TRUE(player.IsPlaying());
    player.StopPlaying();
    EXPECT_FALSE(player.IsPlaying());
    player.StopPlaying();
    EXPECT_FALSE(player.IsPlaying());

    // The player still plays afterwards.
    player.PlayFile(song);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(becomesTrue([&] { return !player.IsPlaying(); }));
}

TEST_F(FluidSynthMidiPlayerTest, ASongStartedWhilePlayingReplacesTheFirst)
{
    FluidSynthMidiPlayer player(soundFonts, Output::Silent);
    player.PlayFile(longSong);
    ASSERT_TRUE(becomesTrue([&] { return player.firstSoundAt().time_since_epoch().count() != 0; }));
    player.PlayFile(song);
    EXPECT_TRUE(player.IsPlaying());
    // The two-minute song would keep it playing far longer than this limit.
    EXPECT_TRUE(becomesTrue([&] { return !player.IsPlaying(); }, 50s));
}

TEST_F(FluidSynthMidiPlayerTest, WithoutASoundFontNothingPlaysAndItSaysWhy)
{
    const QString missing = folder.filePath(QStringLiteral("none.sf2"));
    FluidSynthMidiPlayer player({ missing }, Output::Silent);
    EXPECT_EQ(player.silenceReason(), std::string());
    player.PlayFile(song);
    EXPECT_TRUE(becomesTrue([&] { return !player.IsPlaying(); }));
    player.PlayFile(song);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(QString::fromStdString(player.silenceReason()).contains(missing))
        << player.silenceReason();
}

// Without the synthesizer's library the player goes on as without a sound device: it says why
// once, renders nothing, and each song still lasts its length, so the playlist keeps moving.
TEST_F(FluidSynthMidiPlayerTest, WithoutTheSynthesizerLibrarySongsAreTimedInSilence)
{
    const QString notALibrary = folder.filePath(QStringLiteral("libfluidsynth.so.3"));
    ASSERT_TRUE(writeFile(notALibrary, "not a shared library"));
    const QString missingSong = folder.filePath(QStringLiteral("missing.mid"));
    struct Case {
        std::string library;
        Output output;
        QString reason; // what the one line about it must say
    };
    const Case cases[] = {
        { "libcanvasfall-no-such-synthesizer.so.3", Output::SoundDevice,
            QStringLiteral("No such file") },
        // Rendering to nowhere needs the synthesizer too: it falls back to timing the songs.
        { notALibrary.toStdString(), Output::Silent, QStringLiteral("could not be loaded") },
        // A library that loads but is not the synthesizer's is refused before any call.
        { "libm.so.6", Output::Silent, QStringLiteral("lacks new_fluid_settings") },
    };

    for (const Case& test : cases) {
        SCOPED_TRACE(test.library);
        WarningRecorder warnings;
        const QString library = QString::fromStdString(test.library);
        // The names outside the test's folder may have been reported by an earlier repetition.
        const qsizetype earlierLines = WarningRecorder::mentioning(library).size();
        FluidSynthMidiPlayer player(soundFonts, test.output, test.library);
        // Nothing is loaded, nor reported, before a song is asked for.
        player.StopPlaying();
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.silenceReason(), std::string());

        const auto start = std::chrono::steady_clock::now();
        player.PlayFile(song);
        EXPECT_TRUE(player.IsPlaying());
        ASSERT_TRUE(becomesTrue([&] { return !player.IsPlaying(); }));
        const std::chrono::duration<double> played = std::chrono::steady_clock::now() - start;
        EXPECT_GE(played.count(), SongSeconds - 0.1);

        // Stopping, a file that is no song and the next song all behave as with a synthesizer.
        player.PlayFile(longSong);
        EXPECT_TRUE(player.IsPlaying());
        player.StopPlaying();
        EXPECT_FALSE(player.IsPlaying());
        player.PlayFile(missingSong);
        EXPECT_FALSE(player.IsPlaying());
        player.PlayFile(song);
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_TRUE(becomesTrue([&] { return !player.IsPlaying(); }));

        EXPECT_EQ(player.renderedBlocks(), 0);
        const QString reason = QString::fromStdString(player.silenceReason());
        EXPECT_TRUE(reason.contains(test.reason)) << reason.toStdString();
        const QStringList lines = WarningRecorder::mentioning(library).mid(earlierLines);
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.front().contains(test.reason)) << lines.front().toStdString();
    }
}

// Timed songs need neither the library nor a SoundFont: a player that loaded them anyway would
// report the broken ones below, and spend the start-up work they cost for nothing.
TEST_F(FluidSynthMidiPlayerTest, TimedSongsLoadNothing)
{
    FluidSynthMidiPlayer player({ folder.filePath(QStringLiteral("none.sf2")) }, Output::Timed,
        "libcanvasfall-no-such-synthesizer.so.3");
    player.PlayFile(song);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(becomesTrue([&] { return !player.IsPlaying(); }));
    EXPECT_EQ(player.silenceReason(), std::string());
    EXPECT_EQ(player.renderedBlocks(), 0);
}

// Silent on purpose is not a problem to report.
TEST_F(FluidSynthMidiPlayerTest, SilentOutputHasNoSilenceReason)
{
    FluidSynthMidiPlayer player(soundFonts, Output::Silent);
    player.PlayFile(song);
    EXPECT_TRUE(becomesTrue([&] { return !player.IsPlaying(); }));
    EXPECT_EQ(player.silenceReason(), std::string());
}

TEST_F(FluidSynthMidiPlayerTest, FallsBackToTheNextSoundFont)
{
    const QString broken = folder.filePath(QStringLiteral("broken.sf2"));
    ASSERT_TRUE(writeFile(broken, "not a SoundFont"));
    const std::vector<float> samples
        = FluidSynthMidiPlayer::renderOffline(song, { broken, SmallSoundFont });
    EXPECT_GT(rootMeanSquare(samples, 0, samples.size()), 1.0e-3);
}

// A SoundFont setting that names nothing usable still leaves the system's font to play with.
TEST_F(FluidSynthMidiPlayerTest, TheFactoryFallsBackFromTheChosenSoundFont)
{
    QtStoreFiles files;
    SettingsFile store(files, PathBytes::toPath(folder.filePath(QStringLiteral("Canvasfall.ini"))));
    ASSERT_TRUE(
        store.write(Key::SoundFont, folder.filePath(QStringLiteral("gone.sf2")).toStdString())
            .succeeded());
    const std::unique_ptr<MidiPlayer> player = createMidiPlayer(store);
    const auto start = std::chrono::steady_clock::now();
    player->PlayFile(song.toStdString());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(becomesTrue([&] { return !player->IsPlaying(); }));
    // Without any SoundFont it would have given up long before the song's end.
    const std::chrono::duration<double> played = std::chrono::steady_clock::now() - start;
    EXPECT_GE(played.count(), SongSeconds - 0.1);
}

TEST_F(FluidSynthMidiPlayerTest, CanBeDestroyedInAnyState)
{
    for (int round = 0; round < 20; ++round) {
        FluidSynthMidiPlayer player(soundFonts, Output::Silent);
        if (round % 2)
            player.PlayFile(song); // the worker may still be loading the SoundFont
        if (round % 4 == 3) {
            becomesTrue([&] { return player.firstSoundAt().time_since_epoch().count() != 0; });
            player.PlayFile(longSong);
        }
    }
}

// Requests arrive while the worker renders, creates and deletes songs: nothing may crash, and
// the player must still answer truthfully afterwards.
TEST_F(FluidSynthMidiPlayerTest, SurvivesAStormOfRequests)
{
    FluidSynthMidiPlayer player(soundFonts, Output::Silent);
    const QString missing = folder.filePath(QStringLiteral("missing.mid"));
    QRandomGenerator generator(11);
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < end) {
        switch (generator.bounded(4)) {
        case 0:
            player.PlayFile(song);
            break;
        case 1:
            player.PlayFile(longSong);
            break;
        case 2:
            player.StopPlaying();
            break;
        default:
            player.PlayFile(missing);
            break;
        }
        player.IsPlaying();
        std::this_thread::sleep_for(std::chrono::microseconds(generator.bounded(3000)));
    }
    player.StopPlaying();
    EXPECT_FALSE(player.IsPlaying());
    player.PlayFile(song);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(becomesTrue([&] { return !player.IsPlaying(); }));
}

TEST_F(FluidSynthMidiPlayerTest, RendersRealSoundThatEndsWithTheSong)
{
    const std::vector<float> samples = FluidSynthMidiPlayer::renderOffline(song, soundFonts);
    const double seconds = double(samples.size()) / 2 / FluidSynthMidiPlayer::SampleRate;
    EXPECT_GT(rootMeanSquare(samples, 0, samples.size()), 1.0e-3);
    // The song ends with the release of its last note, not seconds later.
    EXPECT_GE(seconds, SongSeconds);
    EXPECT_LT(seconds, SongSeconds + 1.0);
}

TEST_F(FluidSynthMidiPlayerTest, StoppingSilencesEveryVoiceAtOnce)
{
    const int stopFrame = FluidSynthMidiPlayer::SampleRate / 2; // inside the first note
    const std::vector<float> samples
        = FluidSynthMidiPlayer::renderOffline(longSong, soundFonts, stopFrame);
    const std::size_t stopSample = 2 * std::size_t(stopFrame);
    ASSERT_GT(samples.size(), stopSample + FluidSynthMidiPlayer::SampleRate);
    EXPECT_GT(rootMeanSquare(samples, 0, stopSample), 1.0e-3);
    // One block after the stop, nothing may sound any more.
    const std::size_t quietFrom = stopSample + 2 * 1024;
    float peak = 0.0f;
    for (std::size_t i = quietFrom; i < samples.size(); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    EXPECT_LT(peak, 1.0e-4f);
}

TEST_F(FluidSynthMidiPlayerTest, RendersNothingForAFileThatIsNoSong)
{
    const QString text = folder.filePath(QStringLiteral("text.mid"));
    ASSERT_TRUE(writeFile(text, "hello"));
    EXPECT_TRUE(FluidSynthMidiPlayer::renderOffline(text, soundFonts).empty());
}

} // namespace
} // namespace canvasfall
