// The settings file as any bytes: reading every setting and writing one must not fault, and the
// write must change no other setting's value.

#include "MemoryFiles.h"
#include "store/Int16Text.h"
#include "store/SettingsFile.h"
#include "store/SettingsTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace canvasfall;

namespace {

// The path the fuzz input is put under in MemoryFiles, and the one that both the readers and the
// writer open.
const std::filesystem::path SettingsPath = "/fuzz/Canvasfall.ini";

std::vector<std::string> readAll(testing::MemoryFiles& files)
{
    const SettingsFile store(files, SettingsPath);
    std::vector<std::string> values;
    for (const SettingSpec& setting : settingsTable()) {
        values.push_back(store.read(setting.key, "(missing)"));
        // Parses each value as a 16-bit number only to run the number reader on whatever bytes the
        // file held; the result is thrown away.
        int16FromText(values.back());
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    testing::MemoryFiles files;
    files.put(SettingsPath, std::string(reinterpret_cast<const char*>(data), size));

    std::vector<std::string> expected = readAll(files);
    // A failed write aborts, since the write must succeed whatever bytes the file held before.
    if (!SettingsFile(files, SettingsPath).write(Key::Speed, "7"))
        std::abort();
    // The Speed entry's index is its offset in the table, since readAll pushes values in table
    // order; only that slot is expected to change.
    expected[std::size_t(findSetting(Key::Speed) - settingsTable().data())] = "7";
    const std::vector<std::string> actual = readAll(files);
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            std::fprintf(stderr, "Writing Speed made %s read \"%s\" instead of \"%s\"\n",
                settingsTable()[i].key, actual[i].c_str(), expected[i].c_str());
            std::abort();
        }
    }
    return 0;
}
