#include "QtStoreFiles.h"

#include "FileLock.h"
#include "PathBytes.h"
#include "ReplaceFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace canvasfall {

namespace {

constexpr qint64 ReadPieceBytes = 64 * 1024;

std::chrono::nanoseconds sinceEpoch(const timespec& time)
{
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

} // namespace

bool QtStoreFiles::isVisibleFile(const std::filesystem::path& path) const
{
    const QFileInfo info(PathBytes::fromPath(path));
    return info.exists() && info.isFile() && !info.isHidden();
}

FileVersion QtStoreFiles::version(const std::filesystem::path& path) const
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return { true, status.st_dev, status.st_ino, std::uint64_t(status.st_size),
        sinceEpoch(status.st_mtim), sinceEpoch(status.st_ctim) };
}

std::optional<std::string> QtStoreFiles::read(
    const std::filesystem::path& path, const Piece& piece) const
{
    QFile file(PathBytes::fromPath(path));
    if (!file.exists())
        return std::nullopt;
    // Unbuffered: each piece comes straight from the system into the buffer below.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return file.errorString().toStdString();
    QByteArray buffer(ReadPieceBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0)
            return file.errorString().toStdString();
        if (got == 0)
            return std::nullopt;
        piece(std::string_view(buffer.constData(), std::size_t(got)));
    }
}

WriteResult QtStoreFiles::withLock(
    const std::filesystem::path& path, const std::function<WriteResult()>& work)
{
    const QString file = PathBytes::fromPath(path);
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        return WriteResult::failure("Could not create the folder " + folder.toStdString());
    FileLock lock(file);
    if (WriteResult locked = lock.acquire(); !locked)
        return locked;
    return work();
}

WriteResult QtStoreFiles::replace(const std::filesystem::path& path, std::string_view content)
{
    return replaceFile(PathBytes::fromPath(path), content);
}

} // namespace canvasfall
