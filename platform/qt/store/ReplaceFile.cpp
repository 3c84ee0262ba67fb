#include "ReplaceFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace canvasfall {

namespace {

// A new content is written beside its file under the file's name, this mark and six random
// ASCII letters, and then renamed over the file. The mark tells a temporary of ours left by a
// killed writer from a person's own "Canvasfall.ini.backup" or "List.txt.before".
constexpr QLatin1StringView TemporaryMark(".canvasfall-writing-");
constexpr qsizetype TemporaryLetters = 6;
// Tries at a free name before giving up; each clash is a 1 in 52^6 chance.
constexpr int TemporaryNameTries = 100;

bool isTemporaryLetters(QStringView letters)
{
    if (letters.size() != TemporaryLetters)
        return false;
    for (const QChar character : letters) {
        const char16_t unit = character.unicode();
        if (!((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')))
            return false;
    }
    return true;
}

QString randomLetters()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString letters;
    for (qsizetype i = 0; i < TemporaryLetters; ++i)
        letters
            += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))]);
    return letters;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

WriteResult failure(const QString& path, const QString& reason)
{
    return WriteResult::failure(
        QStringLiteral("Could not write %1: %2").arg(path, reason).toStdString());
}

// The file a write of path replaces: the end of its chain of links, so that a person's link to
// their settings stays a link and the file it names gets the new content.
QString finalFileOf(const QString& path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

// A temporary of ours beside target, created new (never an existing file, never through a
// link) and open for writing; -1 with errno set when none could be made.
int createTemporary(const QString& target, QString& temporary)
{
    // A new file gets the permissions the old one had, or those a new file gets from the umask.
    struct stat existing { };
    const bool exists = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        temporary = target + TemporaryMark + randomLetters();
        const int descriptor = ::open(QFile::encodeName(temporary).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            if (exists)
                ::fchmod(descriptor, existing.st_mode & 07777);
            return descriptor;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

void removeStaleTemporaries(const QString& path)
{
    const QFileInfo target(finalFileOf(path));
    const QString prefix = target.fileName() + TemporaryMark;
    QDirIterator entries(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        const QFileInfo candidate = entries.nextFileInfo();
        const QString name = candidate.fileName();
        if (name.startsWith(prefix) && isTemporaryLetters(QStringView(name).sliced(prefix.size()))
            && candidate.isFile() && !candidate.isSymLink())
            QFile::remove(candidate.filePath());
    }
}

WriteResult replaceFile(const QString& path, std::string_view content)
{
    removeStaleTemporaries(path);

    const QString target = finalFileOf(path);
    const QFileInfo existing(target);
    if (existing.isDir())
        return failure(path, systemReason(EISDIR));
    if (existing.exists() && !existing.isWritable())
        return failure(path, systemReason(EACCES));
    QString temporary;
    const int descriptor = createTemporary(target, temporary);
    if (descriptor < 0)
        return failure(path, systemReason(errno));
    const auto abandon = [&](int error) {
        ::close(descriptor);
        ::unlink(QFile::encodeName(temporary).constData());
        return failure(path, systemReason(error));
    };
    std::size_t written = 0;
    while (written < content.size()) {
        // A short write (the disk filled up part way) returns what fit; the write of the rest
        // then fails with the system's reason.
        const ssize_t step
            = ::write(descriptor, content.data() + written, content.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return abandon(step < 0 ? errno : ENOSPC);
        written += std::size_t(step);
    }
    // A file system that allocates late may only find out now that the disk is full; and the
    // new content must be on the disk before the rename makes it the file.
    if (::fsync(descriptor) != 0)
        return abandon(errno);
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(QFile::encodeName(temporary).constData());
        return failure(path, systemReason(error));
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData())
        != 0) {
        const int error = errno;
        ::unlink(QFile::encodeName(temporary).constData());
        return failure(path, systemReason(error));
    }
    return WriteResult::success();
}

} // namespace canvasfall
