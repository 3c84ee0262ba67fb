// Writes keys PREFIX0..PREFIXn-1 one by one: a second process for the store's locking test.
#include "store/SettingsStore.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    canvasfall::SettingsStore store(QString::fromLocal8Bit(argv[1]));
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    for (int i = 0; i < count; ++i) {
        const canvasfall::WriteResult result
            = store.write(prefix + QString::number(i), QString::number(i));
        if (!result) {
            std::fprintf(stderr, "%s\n", qPrintable(result.reason()));
            return 1;
        }
    }
    return 0;
}
