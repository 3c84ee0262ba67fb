// Writes keys PREFIX0..PREFIXn-1 one by one: a second process for the store's locking test.
#include "platform/qt/store/QtStoreFiles.h"
#include "store/SettingsFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    canvasfall::QtStoreFiles files;
    canvasfall::SettingsFile store(files, argv[1]);
    const std::string prefix = argv[2];
    const int count = std::stoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        const canvasfall::WriteResult result
            = store.write(prefix + std::to_string(i), std::to_string(i));
        if (!result) {
            std::fprintf(stderr, "%s\n", result.reason().c_str());
            return 1;
        }
    }
    return 0;
}
