#include "QtStoreFiles.h"

#include "FileLock.h"
#include "PathBytes.h"
#include "RegularFile.h"
#include "ReplaceFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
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
    // Unbuffered: each piece comes straight from the system into the buffer below.
    RegularFile file(PathBytes::fromPath(path), qint64(MaximumFileBytes), QIODevice::Unbuffered);
    if (file.missing())
        return std::nullopt;
    if (!file.isOpen())
        return refused(path, file.problem());
    QByteArray buffer(ReadPieceBytes, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = file.file().read(buffer.data(), buffer.size());
        if (got < 0)
            return refused(path, file.file().errorString());
        if (got == 0)
            return std::nullopt;
        // A file that keeps growing while it is read is cut off where a damaged one would be.
        total += got;
        if (total > qint64(MaximumFileBytes))
            return refused(path,
                QStringLiteral("it grew past %1 MiB while it was read")
                    .arg(MaximumFileBytes >> 20));
        piece(std::string_view(buffer.constData(), std::size_t(got)));
    }
}

std::string QtStoreFiles::refused(const std::filesystem::path& path, const QString& reason) const
{
    const std::string words = reason.toStdString();
    // The rules count what they cannot read as empty and read the file again whenever it may
    // have changed: the reason is said on the error output once, not at every read.
    const std::lock_guard lock(m_saidMutex);
    if (m_said.insert(path.native() + '\n' + words).second)
        std::fprintf(stderr, "canvasfall: could not read %s: %s\n",
            qUtf8Printable(PathBytes::toDisplay(PathBytes::fromPath(path))), words.c_str());
    return words;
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
