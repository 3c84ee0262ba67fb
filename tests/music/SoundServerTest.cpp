// The player against a real sound server: PipeWire's PulseAudio service with a null sink, whose
// monitor lets the test hear what reaches the server. Skipped, with the reason, where the server
// cannot start.

#include "NullSinkSoundServer.h"
#include "TestSong.h"
#include "WaitFor.h"
#include "platform/qt/music/FluidSynthMidiPlayer.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;

const QString SmallSoundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");

// What the null sink plays, as its monitor records it: mono floats.
class SinkRecording {
public:
    explicit SinkRecording(const NullSinkSoundServer& server)
    {
        server.start(m_recorder, QStringLiteral("parec"),
            { QStringLiteral("--device=%1.monitor")
                    .arg(QLatin1String(NullSinkSoundServer::SinkName)),
                QStringLiteral("--raw"), QStringLiteral("--format=float32le"),
                QStringLiteral("--channels=1"), QStringLiteral("--rate=44100"),
                QStringLiteral("--latency-msec=20") });
    }
    ~SinkRecording()
    {
        m_recorder.kill();
        m_recorder.waitForFinished();
    }

    // The loudness of the last milliseconds recorded so far.
    double recentLoudness(int milliseconds = 100)
    {
        m_recorder.waitForReadyRead(100);
        m_bytes += m_recorder.readAllStandardOutput();
        const qsizetype count = std::min<qsizetype>(m_bytes.size() / 4, 44 * milliseconds);
        if (count == 0)
            return 0.0;
        std::vector<float> samples(static_cast<std::size_t>(count));
        std::memcpy(samples.data(), m_bytes.constData() + (m_bytes.size() / 4 - count) * 4,
            std::size_t(count) * 4);
        double sum = 0.0;
        for (float sample : samples)
            sum += double(sample) * sample;
        return std::sqrt(sum / double(count));
    }

private:
    QProcess m_recorder;
    QByteArray m_bytes;
};

TEST(SoundServerTest, SongsSoundOnTheServersSinkUntilTheyEndOrStop)
{
    NullSinkSoundServer server;
    if (!server.isRunning())
        GTEST_SKIP() << server.failure().toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        GTEST_SKIP() << "parec is not installed (scripts/install-deps.sh test)";
    qputenv("PULSE_SERVER", server.pulseServer().toUtf8());
    QTemporaryDir folder;
    const QString song = folder.filePath(QStringLiteral("song.mid"));
    ASSERT_TRUE(writeFile(song, testSong(3, 500)));
    const QString longSong = folder.filePath(QStringLiteral("long.mid"));
    ASSERT_TRUE(writeFile(longSong, testSong(2, 60000)));

    SinkRecording sink(server);
    FluidSynthMidiPlayer player({ SmallSoundFont }, FluidSynthMidiPlayer::Output::SoundDevice);
    const auto start = std::chrono::steady_clock::now();
    player.PlayFile(song);
    EXPECT_TRUE(waitFor([&] { return sink.recentLoudness() > 1.0e-3; }));
    EXPECT_TRUE(waitFor([&] { return !player.IsPlaying(); }));
    const std::chrono::duration<double> played = std::chrono::steady_clock::now() - start;
    // Rendered ahead, the song still ends when the server has played it.
    EXPECT_GE(played.count(), 1.4);
    EXPECT_EQ(player.silenceReason(), std::string());
    EXPECT_GT(player.renderedBlocks(), 0);
    EXPECT_TRUE(waitFor([&] { return sink.recentLoudness() < 1.0e-4; }));

    // A stopped song leaves nothing queued at the server that would go on sounding.
    player.PlayFile(longSong);
    ASSERT_TRUE(waitFor([&] { return sink.recentLoudness() > 1.0e-3; }));
    const auto stopped = std::chrono::steady_clock::now();
    player.StopPlaying();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(waitFor([&] { return sink.recentLoudness(20) < 1.0e-4; }));
    // For the record, not judged (the machine is shared): how soon the sink went quiet, the
    // recorder's own delay included.
    RecordProperty("stop_to_quiet_ms",
        int(std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - stopped)
                .count()));
}

} // namespace
} // namespace canvasfall
