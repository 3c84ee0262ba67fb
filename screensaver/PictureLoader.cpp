/*
 * Loads one list entry into a QImage, or returns an empty image with a short reason it cannot be
 * shown. The checks run from cheapest to costliest: the file must exist, Qt must recognise its
 * format, the size read from the header must fit the side and allocation limits, and only then are
 * the pixels decoded.
 */
#include "PictureLoader.h"

#include "store/OpenablePath.h"
#include "store/PictureListFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace canvasfall {

namespace {

PictureLoadResult failure(QString reason)
{
    return { QImage(), std::move(reason) };
}

} // namespace

PictureLoadResult PictureLoader::load(const QString& entry)
{
    // A list entry may name its file by bytes that are not UTF-8, which Qt cannot pass on.
    const OpenablePath openable(entry);
    const QString& path = openable.path();
    if (!FileExists(path)) {
        // A missing file is told apart from a path that names a folder, so the reason given says
        // which it is.
        return failure(QFileInfo(path).isDir() ? QStringLiteral("it is a folder")
                                               : QStringLiteral("no such file"));
    }

    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return failure(QStringLiteral("not a picture (%1)").arg(reader.errorString()));

    const QSize size = reader.size();
    // The header may not state a size; the same side limit is then checked after decoding.
    if (size.isValid()) {
        const qint64 bytes = qint64(size.width()) * size.height() * 4;
        // The allocation limit is in megabytes and 0 means none, hence the limit > 0 test; 10000 x
        // 10000 pixels need 400,000,000 bytes.
        const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
        if (size.width() > MaximumSide || size.height() > MaximumSide
            || (limit > 0 && bytes > limit)) {
            return failure(
                QStringLiteral("too large (%1 x %2 pixels)").arg(size.width()).arg(size.height()));
        }
    }

    QImage image = reader.read();
    if (image.isNull())
        return failure(QStringLiteral("unreadable (%1)").arg(reader.errorString()));
    if (image.width() > MaximumSide || image.height() > MaximumSide) {
        return failure(
            QStringLiteral("too large (%1 x %2 pixels)").arg(image.width()).arg(image.height()));
    }
    return { std::move(image), {} };
}

} // namespace canvasfall
