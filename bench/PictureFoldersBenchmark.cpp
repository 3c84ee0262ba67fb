// How long a folder of 10,000 pictures takes to become a list: names are read and sorted, no
// picture is opened. Not a test. Run in a Release build:
//   canvasfall_screensaver_bench
// The folders are made once, before the first case, so the system has their entries cached, as
// it has for a folder the person has just looked at.

#include "screensaver/NaturalOrder.h"
#include "screensaver/PictureFolders.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace canvasfall {
namespace {

namespace fs = std::filesystem;

constexpr int Pictures = 10'000;
const std::vector<std::string> Formats = { "bmp", "gif", "jpg", "jpeg", "png" };

// The name a camera gives its n-th picture.
std::string cameraName(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%d.JPG", n);
    return name;
}

// A temporary folder that is removed when the program ends.
class BenchmarkFolder {
public:
    BenchmarkFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "canvasfall-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~BenchmarkFolder()
    {
        std::error_code error;
        if (!m_path.empty())
            fs::remove_all(m_path, error);
    }
    BenchmarkFolder(const BenchmarkFolder&) = delete;
    BenchmarkFolder& operator=(const BenchmarkFolder&) = delete;

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

BenchmarkFolder& folder()
{
    static BenchmarkFolder instance;
    return instance;
}

// 10,000 empty picture files under name, in folders of perFolder pictures (all in one folder
// when perFolder is 10,000), with a sidecar file beside every tenth as cameras and editors leave
// them.
fs::path picturesIn(const std::string& name, int perFolder)
{
    const fs::path top = folder().path() / name;
    if (fs::exists(top))
        return top;
    for (int n = 0; n < Pictures; ++n) {
        fs::path place = top;
        if (perFolder < Pictures)
            place /= "day " + std::to_string(n / perFolder);
        if (n % perFolder == 0)
            fs::create_directories(place);
        std::ofstream(place / cameraName(n));
        if (n % 10 == 0)
            std::ofstream(place / (cameraName(n) + ".xmp"));
    }
    return top;
}

void walk(benchmark::State& state, const fs::path& top, std::vector<fs::path> excluded = {})
{
    PictureFolders folders(Formats);
    folders.setExcludedFolders(std::move(excluded));
    std::size_t found = 0;
    for (auto _ : state) {
        const PictureFolders::Result result = folders.walk(top);
        found = result.pictures.size();
        benchmark::DoNotOptimize(result.pictures.data());
    }
    state.counters["pictures"] = static_cast<double>(found);
    state.counters["time_per_picture"] = benchmark::Counter(static_cast<double>(found),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void TenThousandPicturesInOneFolder(benchmark::State& state)
{
    walk(state, picturesIn("one-folder", Pictures));
}
BENCHMARK(TenThousandPicturesInOneFolder)->Unit(benchmark::kMillisecond);

void TenThousandPicturesInAHundredFolders(benchmark::State& state)
{
    walk(state, picturesIn("hundred-folders", 100));
}
BENCHMARK(TenThousandPicturesInAHundredFolders)->Unit(benchmark::kMillisecond);

// The same with ten of the folders excluded, which every folder met is compared with.
void TenThousandPicturesInAHundredFoldersTenExcluded(benchmark::State& state)
{
    const fs::path top = picturesIn("hundred-folders", 100);
    std::vector<fs::path> excluded;
    for (int day = 5; day < 100; day += 10)
        excluded.push_back(top / ("day " + std::to_string(day)));
    walk(state, top, std::move(excluded));
}
BENCHMARK(TenThousandPicturesInAHundredFoldersTenExcluded)->Unit(benchmark::kMillisecond);

// The sort alone, which the walk does once for every folder.
void NaturalSortOfTenThousandNames(benchmark::State& state)
{
    std::vector<std::string> names;
    for (int n = 0; n < Pictures; ++n)
        names.push_back(cameraName((n * 7919) % Pictures));
    for (auto _ : state) {
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end(), naturallyBefore);
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(NaturalSortOfTenThousandNames)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace canvasfall

BENCHMARK_MAIN();
