// How long the screensaver's reads of the settings file and the picture list take when the files
// are far larger than any real one (damaged, or written by a hostile program): a run must not
// stall on them. Not a test. Run in a Release build:
//   canvasfall_store_bench
// peak_MiB is the process's peak resident memory while a case ran, the files' own making aside.

#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/FirstRun.h"
#include "store/PictureListFile.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <thread>

namespace canvasfall {
namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString fileOf(const QString& name, const std::function<void(QFile&)>& fill)
{
    const QString path = folder().filePath(name);
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        fill(file);
    }
    return path;
}

// 40 MB of settings: 2.4 million keys nobody reads, then the real ones.
QString settingsWithManyKeys()
{
    return fileOf(QStringLiteral("many-keys.ini"), [](QFile& file) {
        file.write("[Config]\n");
        for (int i = 0; i < 2'400'000; ++i)
            file.write(
                QByteArray("Unused") + QByteArray::number(i).rightJustified(8, '0') + "=1\n");
        for (const SettingSpec& row : settingsTable())
            file.write(
                QByteArray(row.key) + "=" + (row.firstRunValue ? row.firstRunValue : "1") + "\n");
    });
}

// 40 MB of settings: one value of 40 MB, then the real keys.
QString settingsWithOneHugeValue()
{
    return fileOf(QStringLiteral("huge-value.ini"), [](QFile& file) {
        file.write("[Config]\nHelpUrl=" + QByteArray(40'000'000, 'x') + "\n");
        for (const SettingSpec& row : settingsTable())
            file.write(
                QByteArray(row.key) + "=" + (row.firstRunValue ? row.firstRunValue : "1") + "\n");
    });
}

// 100 MB of picture list: about 1.5 million entries, of which a list holds 32767.
QString pictureListOf100MB()
{
    return fileOf(QStringLiteral("List.txt"), [](QFile& file) {
        QByteArray block;
        for (int i = 0; i < 10'000; ++i)
            block += "\"/home/someone/Pictures/Holidays/2023/IMG_" + QByteArray::number(i)
                + ".jpg\"\r\n";
        while (file.size() < 100'000'000)
            file.write(block);
    });
}

// The process's peak resident memory since the last reset, in MiB (Linux keeps it in
// /proc/self/status, and writing 5 to /proc/self/clear_refs resets it).
void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double peakMemoryMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// What the screensaver does while it loads: every key of the table read once from a new store.
void readEveryKey(benchmark::State& state, const QString& path)
{
    QtStoreFiles files;
    resetPeakMemory();
    for (auto _ : state) {
        const SettingsFile store(files, PathBytes::toPath(path)); // a new run of the screensaver
        for (const SettingSpec& row : settingsTable())
            benchmark::DoNotOptimize(store.read(row.key, "1"));
    }
    state.counters["peak_MiB"] = peakMemoryMiB();
}

void SettingsWithManyKeys(benchmark::State& state)
{
    readEveryKey(state, settingsWithManyKeys());
}
BENCHMARK(SettingsWithManyKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

void SettingsWithOneHugeValue(benchmark::State& state)
{
    readEveryKey(state, settingsWithOneHugeValue());
}
BENCHMARK(SettingsWithOneHugeValue)->Unit(benchmark::kMillisecond)->Iterations(3);

// A first run on such a file: the first-run values are written, then every key is read from a
// file that has only just changed.
void FirstRunOnSettingsWithManyKeys(benchmark::State& state)
{
    const QString path = folder().filePath(QStringLiteral("first-run.ini"));
    QFile::remove(path);
    QFile::copy(settingsWithManyKeys(), path);
    resetPeakMemory();
    QtStoreFiles files;
    SettingsFile store(files, PathBytes::toPath(path));
    for (auto _ : state) {
        store.write(Key::SetReg, "1");
        applyFirstRunRule(store);
        for (const SettingSpec& row : settingsTable())
            benchmark::DoNotOptimize(store.read(row.key, "1"));
    }
    state.counters["peak_MiB"] = peakMemoryMiB();
}
BENCHMARK(FirstRunOnSettingsWithManyKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

void PictureListOf100MB(benchmark::State& state)
{
    QtStoreFiles files;
    const PictureListFile list(files, PathBytes::toPath(pictureListOf100MB()));
    resetPeakMemory();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.read());
    state.counters["peak_MiB"] = peakMemoryMiB();
}
BENCHMARK(PictureListOf100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace canvasfall

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The files are made first and then left alone for a while, as files on disk are: the store
    // trusts an earlier parse without reading the file again only once it has settled.
    canvasfall::settingsWithManyKeys();
    canvasfall::settingsWithOneHugeValue();
    canvasfall::pictureListOf100MB();
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
