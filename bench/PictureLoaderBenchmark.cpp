// How long a run takes to read a photograph far larger than the screen, shrunk to a 1920 x 1080
// screen or at its natural size. Not a test. Run in a Release build:
//   CANVASFALL_BENCH_PICTURE=PHOTO.jpg canvasfall_picture_bench
// Without CANVASFALL_BENCH_PICTURE a 6000 x 4000 JPEG of smooth colours and grain is made first.
// The run's own peak memory is measured by screensaver_measure, not here.

#include "platform/qt/screensaver/PictureLoader.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace canvasfall {
namespace {

QString picture()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        if (!qEnvironmentVariableIsEmpty("CANVASFALL_BENCH_PICTURE"))
            return qEnvironmentVariable("CANVASFALL_BENCH_PICTURE");
        // Grain, as a camera's sensor leaves it, makes the file as hard to decode as a photograph.
        QImage image(6000, 4000, QImage::Format_RGB32);
        QRandomGenerator random(1);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grain = static_cast<int>(random.bounded(32));
                row[x] = qRgb((x / 24 + grain) & 255, (y / 16 + grain) & 255, (x + y) / 40 & 255);
            }
        }
        const QString made = folder.filePath(QStringLiteral("photograph.jpg"));
        image.save(made, "jpeg", 90);
        return made;
    }();
    return path;
}

void ShrunkToScreen(benchmark::State& state)
{
    const QString path = picture();
    for (auto _ : state) {
        const PictureLoadResult result
            = PictureLoader::load(path, { 1920, 1080 }, FitMode::ShrinkLargerThanScreen);
        benchmark::DoNotOptimize(result.image.constBits());
    }
}
BENCHMARK(ShrunkToScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

void NaturalSize(benchmark::State& state)
{
    const QString path = picture();
    for (auto _ : state) {
        const PictureLoadResult result
            = PictureLoader::load(path, { 1920, 1080 }, FitMode::NaturalSize);
        benchmark::DoNotOptimize(result.image.constBits());
    }
}
BENCHMARK(NaturalSize)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace canvasfall

BENCHMARK_MAIN();
