/*
 * Gathers the lower-case extensions Qt's image readers offer, adds the three that libheif reads,
 * and removes duplicates before sorting. nameFilters and folders both derive from that one list.
 */
#include "PictureFormats.h"

#include <QImageReader>

namespace canvasfall {

QStringList PictureFormats::extensions()
{
    QStringList names;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        names.append(QString::fromLatin1(format).toLower());
    // Read by libheif (HeifPictureReader), which Qt knows nothing of.
    names.append({ QStringLiteral("avif"), QStringLiteral("heic"), QStringLiteral("heif") });
    // Qt's plugins may already list some of the added names, and several format names can
    // lower-case to the same text.
    names.removeDuplicates();
    names.sort();
    return names;
}

QStringList PictureFormats::nameFilters()
{
    QStringList patterns;
    for (const QString& extension : extensions())
        patterns.append(QStringLiteral("*.") + extension);
    return patterns;
}

PictureFolders PictureFormats::folders()
{
    // The extensions are gathered inside the lambda, only when PictureFolders calls it, not when
    // folders() returns.
    return PictureFolders([] {
        std::vector<std::string> names;
        for (const QString& extension : extensions())
            names.push_back(extension.toStdString());
        return names;
    });
}

} // namespace canvasfall
