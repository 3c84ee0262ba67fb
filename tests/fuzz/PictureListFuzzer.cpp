// The picture list reader on any bytes: it must not fault, and every entry the dialog could write
// back must read back the same.

#include "store/PictureListFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using canvasfall::PictureListFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList entries = PictureListFile::parse(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));

    QStringList writable;
    for (const QString& entry : entries) {
        if (!entry.contains(u'"') && !entry.contains(u'\r') && !entry.contains(u'\n'))
            writable << entry;
    }
    if (PictureListFile::parse(PictureListFile::format(writable)) != writable)
        std::abort();
    return 0;
}
