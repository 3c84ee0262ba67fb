#include "PictureLoader.h"

#include "HeifPictureReader.h"
#include "ScaledPictureReader.h"
#include "platform/qt/store/OpenablePath.h"
#include "platform/qt/store/RegularFile.h"
#include "platform/qt/system/AppTranslations.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace canvasfall {

namespace {

PictureLoadResult failure(QString reason)
{
    return { QImage(), std::move(reason), {} };
}

} // namespace

PictureLoadResult PictureLoader::load(
    const QString& entry, PixelSize screen, FitMode fit, PictureBudget budget)
{
    // A list entry may name its file by bytes that are not UTF-8, which Qt cannot pass on.
    const OpenablePath openable(entry);
    const QString& path = openable.path();
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return failure(translated("PictureLoader", "no such file"));
        // A folder on the way that may not be entered, a path too long: the system's words.
        char buffer[256];
        return failure(QString::fromLocal8Bit(strerror_r(errno, buffer, sizeof buffer)));
    }
    if (S_ISDIR(status.st_mode))
        return failure(translated("PictureLoader", "it is a folder"));
    // Opening a FIFO would wait for a writer, and a device may never end.
    if (!S_ISREG(status.st_mode))
        return failure(translated("PictureLoader", "not a regular file"));
    if (QFileInfo(path).isHidden())
        return failure(translated("PictureLoader", "it is a hidden file"));

    // Opened here rather than by the reader, which would call a file it may not read "not found";
    // and without waiting, since the file may have been swapped for a FIFO since the look above.
    RegularFile file(path);
    if (!file.isOpen())
        return failure(file.problem());
    QImageReader reader(&file.file());
    reader.setAutoTransform(true);
    if (!reader.canRead() && !HeifPictureReader::recognises(&file.file()))
        return failure(translated("PictureLoader", "not a picture (%1)").arg(reader.errorString()));

    return ScaledPictureReader::read(reader, screen, fit, budget);
}

} // namespace canvasfall
