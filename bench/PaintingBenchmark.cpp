// How fast the engine captures and paints photograph-like pictures, and how much memory its
// data takes. Run in a Release build:
//   canvasfall_bench --benchmark_counters_tabular=true

#include "bench/PhotographLikePicture.h"
#include "painting/PaintDriver.h"
#include "painting/PaintingData.h"
#include "painting/SeededRandomSource.h"

#include <benchmark/benchmark.h>
#include <map>
#include <utility>
#include <vector>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;

// Pictures take a while to generate: each size is made once.
const Picture& pictureOfSize(int width, int height)
{
    static std::map<std::pair<int, int>, Picture> pictures;
    auto found = pictures.find({ width, height });
    if (found == pictures.end())
        found = pictures.emplace(std::pair { width, height }, photographLikePicture(width, height))
                    .first;
    return found->second;
}

// Draws into 32-bit pixels in memory, as the window's image does.
class BufferCanvas : public Canvas {
public:
    BufferCanvas(int width, int height)
        : m_pixels(static_cast<std::size_t>(width) * height)
        , m_tiles(static_cast<std::size_t>((width + TileSize - 1) / TileSize)
              * ((height + TileSize - 1) / TileSize))
    {
        drawInto(m_pixels.data(), width, m_tiles.data(), (width + TileSize - 1) / TileSize);
    }
    BufferCanvas(const BufferCanvas&) = delete;
    BufferCanvas& operator=(const BufferCanvas&) = delete;

private:
    std::vector<std::uint32_t> m_pixels;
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
    const Picture& picture = pictureOfSize(width, height);
    SeededRandomSource random(1);
    PaintingData data;
    for (auto _ : state) {
        auto problem = data.capture(picture, random);
        benchmark::DoNotOptimize(problem);
    }
    const double pixels = static_cast<double>(width) * height;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pixels));
    state.counters["bytes_per_pixel"] = static_cast<double>(data.allocatedBytes()) / pixels;
}

// One "Full Color" pass at Speed 30000 (no wait): the repeated picture is restored, not captured
// again, and painted to the end through the driver, in the driver's bounded steps.
void fullColourPass(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const PaintSettings settings { 0, static_cast<int>(state.range(2)), 0 };
    const Picture& picture = pictureOfSize(width, height);
    SeededRandomSource random(1);
    PaintDriver driver(random);
    BufferCanvas canvas(width, height);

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
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pixels));
    state.counters["regions"] = static_cast<double>(counter.regions);
    state.counters["waves"] = static_cast<double>(counter.waves);
    state.counters["bytes_per_pixel"]
        = static_cast<double>(driver.paintingData().allocatedBytes()) / pixels;
}

BENCHMARK(captureAndShuffle)
    ->ArgNames({ "width", "height" })
    ->Args({ 1920, 1080 })
    ->Args({ 3840, 2160 })
    ->Unit(benchmark::kMillisecond);

BENCHMARK(fullColourPass)
    ->ArgNames({ "width", "height", "filter" })
    ->ArgsProduct({ { 1920 }, { 1080 }, { 0, 1, 100 } })
    ->ArgsProduct({ { 3840 }, { 2160 }, { 0, 1, 100 } })
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace canvasfall

BENCHMARK_MAIN();
