// How fast the engine captures and paints photograph-like pictures, and how much memory its
// data takes. Run in a Release build:
//   canvasfall_bench --benchmark_counters_tabular=true
// time_per_pixel is the time of one capture or one pass divided by the picture's pixels. The
// straightforward_ rows run the same algorithm written the plain way (StraightforwardPainting),
// as the yardstick the engine's figures are compared with.

#include "bench/PhotographLikePicture.h"
#include "bench/StraightforwardPainting.h"
#include "painting/LargeArray.h"
#include "painting/PaintDriver.h"
#include "painting/PaintingData.h"
#include "painting/SeededRandomSource.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;

enum class Scene { Ordinary, Detailed };

// Pictures take a while to generate: each is made once.
const Picture& pictureOf(int width, int height, Scene scene)
{
    static std::map<std::tuple<int, int, Scene>, Picture> pictures;
    const auto key = std::tuple { width, height, scene };
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        const PhotographDetail detail
            = scene == Scene::Detailed ? DetailedPhotograph : PhotographDetail {};
        found = pictures.emplace(key, photographLikePicture(width, height, detail)).first;
    }
    return found->second;
}

// Time per pixel, so that pictures of every size can be compared at a glance.
benchmark::Counter timePerPixel(double pixels)
{
    return benchmark::Counter(
        pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Where the canvas's pixels live: in ordinary memory, as a QImage's are, or in memory that asks
// for huge pages, as the painting data's does. A canvas as large as an 8K picture spreads its
// rows over tens of thousands of ordinary pages, and a region's wave touches many rows at once.
enum class CanvasMemory { Ordinary, HugePages };

// Draws into 32-bit pixels in memory, as the window's image does.
class BufferCanvas : public Canvas {
public:
    BufferCanvas(int width, int height, CanvasMemory memory)
        : m_tiles(static_cast<std::size_t>((width + TileSize - 1) / TileSize)
            * ((height + TileSize - 1) / TileSize))
    {
        const auto pixels = static_cast<std::size_t>(width) * height;
        std::uint32_t* memoryStart = nullptr;
        if (memory == CanvasMemory::HugePages) {
            m_hugePagePixels = LargeArray<std::uint32_t>(pixels);
            std::fill_n(m_hugePagePixels.get(), pixels, 0);
            memoryStart = m_hugePagePixels.get();
        } else {
            m_ordinaryPixels.resize(pixels);
            memoryStart = m_ordinaryPixels.data();
        }
        drawInto(memoryStart, width, m_tiles.data(), (width + TileSize - 1) / TileSize);
    }
    BufferCanvas(const BufferCanvas&) = delete;
    BufferCanvas& operator=(const BufferCanvas&) = delete;

private:
    std::vector<std::uint32_t> m_ordinaryPixels;
    LargeArray<std::uint32_t> m_hugePagePixels;
    std::vector<unsigned char> m_tiles;
};

class WaveCounter : public PaintObserver {
public:
    void seedTaken(std::int32_t, int, int) override { ++regions; }
    void waveEnded() override { ++waves; }
    long regions = 0;
    long waves = 0;
};

void captureAndShuffle(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const Picture& picture = pictureOf(width, height, Scene::Ordinary);
    SeededRandomSource random(1);
    PaintingData data;
    for (auto _ : state) {
        auto problem = data.capture(picture, random);
        benchmark::DoNotOptimize(problem);
    }
    const double pixels = static_cast<double>(width) * height;
    state.counters["time_per_pixel"] = timePerPixel(pixels);
    state.counters["bytes_per_pixel"] = static_cast<double>(data.allocatedBytes()) / pixels;
}

// The first picture of a run, or one larger than the last: the painting data is allocated
// and its memory touched for the first time. Later pictures that fit are captured into the
// memory already held, as captureAndShuffle measures.
void captureIntoNewData(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const Picture& picture = pictureOf(width, height, Scene::Ordinary);
    SeededRandomSource random(1);
    for (auto _ : state) {
        PaintingData data;
        auto problem = data.capture(picture, random);
        benchmark::DoNotOptimize(problem);
    }
    state.counters["time_per_pixel"] = timePerPixel(static_cast<double>(width) * height);
}

// One "Full Color" pass at Speed 30000 (no wait): the repeated picture is restored, not captured
// again, and painted to the end through the driver, in the driver's bounded steps.
void fullColourPass(benchmark::State& state, Scene scene, CanvasMemory canvasMemory)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const PaintSettings settings { 0, static_cast<int>(state.range(2)), 0 };
    const Picture& picture = pictureOf(width, height, scene);
    SeededRandomSource random(1);
    PaintDriver driver(random);
    BufferCanvas canvas(width, height, canvasMemory);

    WaveCounter counter;
    driver.setObserver(&counter);
    if (auto problem = driver.begin(picture, "bench", settings, 0ns)) {
        state.SkipWithError(problem->c_str());
        return;
    }
    while (driver.advance(std::chrono::nanoseconds::max(), canvas) == PaintStatus::Painting) { }
    driver.setObserver(nullptr);

    for (auto _ : state) {
        driver.begin(picture, "bench", settings, 0ns);
        while (driver.advance(std::chrono::nanoseconds::max(), canvas) == PaintStatus::Painting) { }
    }
    const double pixels = static_cast<double>(width) * height;
    state.counters["time_per_pixel"] = timePerPixel(pixels);
    state.counters["regions"] = static_cast<double>(counter.regions);
    state.counters["waves"] = static_cast<double>(counter.waves);
    state.counters["bytes_per_pixel"]
        = static_cast<double>(driver.paintingData().allocatedBytes()) / pixels;
}

// The yardstick's capture, to compare with captureAndShuffle: one thread, one random number at a
// time.
void straightforwardCapture(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const Picture& picture = pictureOf(width, height, Scene::Ordinary);
    SeededRandomSource random(1);
    StraightforwardPainting painting;
    for (auto _ : state)
        painting.capture(picture, random);
    state.counters["time_per_pixel"] = timePerPixel(static_cast<double>(width) * height);
}

// The yardstick's "Full Color" pass, to compare with fullColourPass on the same picture and
// canvas: restored, then painted in one loop. It must paint as many waves as the engine does,
// or the two would not be painting the same thing.
void straightforwardPass(benchmark::State& state, Scene scene, CanvasMemory canvasMemory)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int filterLevel = static_cast<int>(state.range(2));
    const Picture& picture = pictureOf(width, height, scene);
    BufferCanvas canvas(width, height, canvasMemory);

    SeededRandomSource engineRandom(1);
    PaintDriver driver(engineRandom);
    WaveCounter counter;
    driver.setObserver(&counter);
    if (auto problem = driver.begin(picture, "bench", PaintSettings { 0, filterLevel, 0 }, 0ns)) {
        state.SkipWithError(problem->c_str());
        return;
    }
    while (driver.advance(std::chrono::nanoseconds::max(), canvas) == PaintStatus::Painting) { }

    SeededRandomSource random(1);
    StraightforwardPainting painting;
    painting.capture(picture, random);
    std::int64_t waves = 0;
    for (auto _ : state) {
        painting.restorePixels();
        waves = painting.paintPass(canvas, filterLevel);
    }
    if (waves != counter.waves) {
        state.SkipWithError("the yardstick painted other waves than the engine");
        return;
    }
    state.counters["time_per_pixel"] = timePerPixel(static_cast<double>(width) * height);
    state.counters["waves"] = static_cast<double>(waves);
}

// The capture reads the colours on a second thread while it shuffles: what the first frame waits
// for is the time that passes, not the processor time of one thread.
BENCHMARK(captureAndShuffle)
    ->ArgNames({ "width", "height" })
    ->Args({ 1920, 1080 })
    ->Args({ 3840, 2160 })
    ->Args({ 7680, 4320 })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(captureIntoNewData)
    ->ArgNames({ "width", "height" })
    ->Args({ 1920, 1080 })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The ordinary photograph at the usual filters, and at Filter 100 at every size up to 8K, where
// the time per pixel shows whether a pass grows with the picture or faster; the same sizes
// again on a canvas in huge pages, to tell the engine's growth from the canvas's.
BENCHMARK_CAPTURE(fullColourPass, photograph, Scene::Ordinary, CanvasMemory::Ordinary)
    ->ArgNames({ "width", "height", "filter" })
    ->ArgsProduct({ { 1920 }, { 1080 }, { 0, 1, 100 } })
    ->ArgsProduct({ { 3840 }, { 2160 }, { 0, 1, 100 } })
    ->Args({ 7680, 4320, 100 })
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(fullColourPass, detailed_photograph, Scene::Detailed, CanvasMemory::Ordinary)
    ->ArgNames({ "width", "height", "filter" })
    ->Args({ 1920, 1080, 100 })
    ->Args({ 3840, 2160, 100 })
    ->Args({ 7680, 4320, 100 })
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(
    fullColourPass, photograph_huge_page_canvas, Scene::Ordinary, CanvasMemory::HugePages)
    ->ArgNames({ "width", "height", "filter" })
    ->Args({ 1920, 1080, 100 })
    ->Args({ 3840, 2160, 100 })
    ->Args({ 7680, 4320, 100 })
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(
    fullColourPass, detailed_photograph_huge_page_canvas, Scene::Detailed, CanvasMemory::HugePages)
    ->ArgNames({ "width", "height", "filter" })
    ->Args({ 1920, 1080, 100 })
    ->Args({ 3840, 2160, 100 })
    ->Args({ 7680, 4320, 100 })
    ->Unit(benchmark::kMillisecond);

BENCHMARK(straightforwardCapture)
    ->ArgNames({ "width", "height" })
    ->Args({ 1920, 1080 })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(straightforwardPass, photograph, Scene::Ordinary, CanvasMemory::Ordinary)
    ->ArgNames({ "width", "height", "filter" })
    ->Args({ 1920, 1080, 100 })
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(straightforwardPass, detailed_photograph, Scene::Detailed, CanvasMemory::Ordinary)
    ->ArgNames({ "width", "height", "filter" })
    ->Args({ 1920, 1080, 100 })
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(straightforwardPass, detailed_photograph_huge_page_canvas, Scene::Detailed,
    CanvasMemory::HugePages)
    ->ArgNames({ "width", "height", "filter" })
    ->Args({ 1920, 1080, 100 })
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace canvasfall

BENCHMARK_MAIN();
