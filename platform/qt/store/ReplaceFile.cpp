#include "ReplaceFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace canvasfall {

namespace {

// QSaveFile writes to path + "." + a placeholder of six characters that QTemporaryFile fills
// with random ASCII letters.
constexpr qsizetype TemporarySuffixLength = 6;

bool isTemporarySuffix(QStringView suffix)
{
    if (suffix.size() != TemporarySuffixLength)
        return false;
    for (const QChar character : suffix) {
        const char16_t unit = character.unicode();
        if (!((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')))
            return false;
    }
    return true;
}

WriteResult failure(const QString& path, const QString& reason)
{
    return WriteResult::failure(
        QStringLiteral("Could not write %1: %2").arg(path, reason).toStdString());
}

} // namespace

void removeStaleTemporaries(const QString& path)
{
    const QFileInfo target(path);
    const QString prefix = target.fileName() + u'.';
    QDirIterator entries(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        const QFileInfo candidate = entries.nextFileInfo();
        const QString name = candidate.fileName();
        if (name.startsWith(prefix) && isTemporarySuffix(QStringView(name).sliced(prefix.size()))
            && candidate.isFile() && !candidate.isSymLink())
            QFile::remove(candidate.filePath());
    }
}

WriteResult replaceFile(const QString& path, std::string_view content)
{
    removeStaleTemporaries(path);

    QSaveFile file(path);
    // Unbuffered, so that every write reaches the system at once and its outcome is seen here:
    // a buffered device reports a short write only as "Unknown error", or not at all.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(path, file.errorString());
    std::size_t written = 0;
    while (written < content.size()) {
        // A short write (the disk filled up part way) returns what fit; the write of the rest
        // then fails with the system's reason.
        const qint64 step = file.write(content.data() + written, qint64(content.size() - written));
        if (step <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return failure(path, reason);
        }
        written += std::size_t(step);
    }
    // QSaveFile syncs before it renames but does not check the outcome, and a file system that
    // allocates late may only find out now that the disk is full.
    if (::fsync(file.handle()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return failure(path, reason);
    }
    if (!file.commit())
        return failure(path, file.errorString());
    return WriteResult::success();
}

} // namespace canvasfall
