// Prints what the FluidSynth player costs: memory and start-up of the synthesizer, how long
// PlayFile takes, how soon a song sounds, and the CPU and wake-ups it costs while playing and
// while idle. The song played for the CPU is four-note chords for a minute, or the --song given.
//
//   music_measure_player [SoundFont] [--silent] [--song FILE]

#include "TestSong.h"
#include "platform/qt/music/FluidSynthMidiPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace canvasfall;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Resident memory of this process in MiB.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// CPU time of the whole process (all threads), in seconds.
double processCpuSeconds()
{
    timespec time {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// Context switches so far of every thread of this process; with voluntaryOnly, only the times a
// thread slept and was woken, which a busy machine does not add to as it adds preemptions.
long long contextSwitches(bool voluntaryOnly = false)
{
    long long total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:")
                || (!voluntaryOnly && line.startsWith("nonvoluntary_ctxt_switches:")))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

// Share of one core used by the process over the next `length` of wall time, and its wake-ups
// a second.
QString coreShare(std::chrono::seconds length)
{
    const double cpuBefore = processCpuSeconds();
    const long long switchesBefore = contextSwitches();
    const long long wakeUpsBefore = contextSwitches(true);
    const auto start = Clock::now();
    std::this_thread::sleep_for(length);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return QStringLiteral("%1 % of one core, %2 wake-ups and %3 context switches a second")
        .arg(100.0 * (processCpuSeconds() - cpuBefore) / wall, 0, 'f', 2)
        .arg(double(contextSwitches(true) - wakeUpsBefore) / wall, 0, 'f', 1)
        .arg(double(contextSwitches() - switchesBefore) / wall, 0, 'f', 1);
}

Clock::duration timeToFirstSound(FluidSynthMidiPlayer& player, const QString& song)
{
    const Clock::time_point before = player.firstSoundAt();
    const auto start = Clock::now();
    player.PlayFile(song);
    while (player.firstSoundAt() == before && Clock::now() - start < 30s)
        std::this_thread::sleep_for(100us);
    return player.firstSoundAt() - start;
}

} // namespace

int main(int argc, char** argv)
{
    QString soundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
    auto output = FluidSynthMidiPlayer::Output::SoundDevice;
    QString chosenSong;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--silent"))
            output = FluidSynthMidiPlayer::Output::Silent;
        else if (argument == QLatin1String("--song") && i + 1 < argc)
            chosenSong = QString::fromLocal8Bit(argv[++i]);
        else
            soundFont = argument;
    }
    QTemporaryDir folder;
    const QString shortSong = folder.filePath(QStringLiteral("short.mid"));
    const QString longSong
        = chosenSong.isEmpty() ? folder.filePath(QStringLiteral("long.mid")) : chosenSong;
    // Four-note chords, four a second, for a minute: more voices than most background songs.
    if (!writeFile(shortSong, testSong(4, 250, 4))
        || (chosenSong.isEmpty() && !writeFile(longSong, testSong(240, 250, 4))))
        return 1;

    QTextStream out(stdout);
    out << "SoundFont: " << soundFont
        << (output == FluidSynthMidiPlayer::Output::Silent ? " (silent output)\n"
                                                           : " (sound device, else silent)\n");

    const double memoryBefore = residentMiB();
    auto constructionStart = Clock::now();
    FluidSynthMidiPlayer player({ soundFont }, output);
    out << "construction: " << milliseconds(Clock::now() - constructionStart) << " ms\n";

    out << "first PlayFile to first sound (starts the worker, loads the SoundFont, opens the "
           "output): "
        << milliseconds(timeToFirstSound(player, shortSong)) << " ms\n";
    out << "memory added by the synthesizer and SoundFont: " << residentMiB() - memoryBefore
        << " MiB\n";
    std::vector<double> warm;
    for (int i = 0; i < 10; ++i)
        warm.push_back(milliseconds(timeToFirstSound(player, shortSong)));
    std::sort(warm.begin(), warm.end());
    out << "later PlayFile to first sound: median " << warm[warm.size() / 2] << " ms, max "
        << warm.back() << " ms\n";

    std::vector<double> calls;
    for (int i = 0; i < 200; ++i) {
        const auto start = Clock::now();
        player.PlayFile(i % 2 ? shortSong : longSong);
        calls.push_back(milliseconds(Clock::now() - start) * 1000.0);
    }
    std::sort(calls.begin(), calls.end());
    out << "PlayFile returns in: median " << calls[calls.size() / 2] << " us, max " << calls.back()
        << " us\n";
    out.flush();

    player.PlayFile(longSong);
    std::this_thread::sleep_for(1s);
    out << "CPU while playing ("
        << (chosenSong.isEmpty() ? QStringLiteral("4-note chords") : chosenSong)
        << "): " << coreShare(20s) << "\n";
    out.flush();
    player.StopPlaying();
    std::this_thread::sleep_for(1s);
    out << "CPU while idle: " << coreShare(20s) << "\n";
    out << "peak resident memory: " << residentMiB() << " MiB now\n";
    return 0;
}
