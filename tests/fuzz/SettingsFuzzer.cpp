// The settings file as any bytes: reading every setting and writing one must not fault, and the
// write must change no other setting's value.

#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <QDebug>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace canvasfall;

namespace {

QStringList readAll(const QString& path)
{
    const SettingsStore store(path);
    QStringList values;
    for (const SettingSpec& setting : settingsTable()) {
        values << store.read(QString::fromLatin1(setting.key), QStringLiteral("(missing)"));
        toInt16(values.back());
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Canvasfall.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();

    QStringList expected = readAll(path);
    if (!SettingsStore(path).write(QString::fromLatin1(Key::Speed), QStringLiteral("7")))
        std::abort();
    expected[findSetting(QString::fromLatin1(Key::Speed)) - settingsTable().data()]
        = QStringLiteral("7");
    const QStringList actual = readAll(path);
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            QString change;
            QDebug(&change) << "Writing Speed made" << settingsTable()[std::size_t(i)].key << "read"
                            << actual[i] << "instead of" << expected[i];
            std::fprintf(stderr, "%s\n", qPrintable(change));
            std::abort();
        }
    }
    return 0;
}
