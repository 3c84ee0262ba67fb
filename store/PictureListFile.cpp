#include "PictureListFile.h"

#include "FileLock.h"
#include "PathBytes.h"
#include "PictureListParser.h"
#include "ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace canvasfall {

namespace {

constexpr qint64 ReadPieceBytes = 64 * 1024;

} // namespace

bool FileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

QStringList PictureListFile::read(const QString& path, QString* error)
{
    if (!FileExists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Could not read %1: %2").arg(path, file.errorString());
        return {};
    }
    // Read in pieces and keep only the entries a list can hold: a list file of any size then
    // costs no more memory than a full list.
    PictureListParser parser(MaximumEntries);
    QByteArray piece(ReadPieceBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(piece.data(), piece.size());
        if (got < 0) {
            if (error)
                *error = QStringLiteral("Could not read %1: %2").arg(path, file.errorString());
            break;
        }
        if (got == 0)
            break;
        parser.feed(QByteArrayView(piece.constData(), got));
    }
    parser.finish();
    if (parser.count() > MaximumEntries && error && error->isEmpty()) {
        *error = QStringLiteral("%1 names %2 pictures, more than the %3 a list can hold")
                     .arg(path)
                     .arg(parser.count())
                     .arg(MaximumEntries);
    }
    return parser.entries();
}

QStringList PictureListFile::parse(const QByteArray& content)
{
    PictureListParser parser;
    parser.feed(content);
    parser.finish();
    return parser.entries();
}

QByteArray PictureListFile::format(const QStringList& entries)
{
    QByteArray content;
    for (const QString& entry : entries)
        content += '"' + PathBytes::toBytes(entry) + "\"\r\n";
    return content;
}

WriteResult PictureListFile::write(const QString& path, const QStringList& entries)
{
    if (entries.size() > MaximumEntries)
        return WriteResult::failure(
            QStringLiteral("The list can hold at most %1 pictures").arg(MaximumEntries));
    for (const QString& entry : entries) {
        if (entry.contains(u'"') || entry.contains(u'\r') || entry.contains(u'\n'))
            return WriteResult::failure(
                QStringLiteral("The picture path %1 holds a double quote or a line break, "
                               "which the picture list cannot store")
                    .arg(entry));
    }

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return WriteResult::failure(QStringLiteral("Could not create the folder %1").arg(folder));
    FileLock lock(path);
    if (WriteResult locked = lock.acquire(); !locked)
        return locked;
    return replaceFile(path, format(entries));
}

} // namespace canvasfall
