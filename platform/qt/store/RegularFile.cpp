/*
 * Opens a path for reading only when it is a regular file no larger than maximumBytes, and
 * otherwise records why not. The path is opened without blocking, and the checks run on that same
 * descriptor through fstat. Only then is blocking restored and the descriptor handed to m_file,
 * which owns it from then on. Every failing step closes the descriptor itself.
 */
#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace canvasfall {

namespace {

// Symbolic links never reach here, because the open follows them.
QString fileKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a FIFO, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a regular file");
    return QStringLiteral("not a regular file");
}

QString sizeInWords(qint64 bytes)
{
    // Whole MiB, rounded down, from 1 MiB up: 1572864 bytes gives "1 MiB", while 1000 gives "1000
    // bytes".
    constexpr qint64 MiB = 1024 * 1024;
    return bytes >= MiB ? QStringLiteral("%1 MiB").arg(bytes / MiB)
                        : QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

RegularFile::RegularFile(const QString& path, qint64 maximumBytes, QIODevice::OpenMode mode)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer; for a regular file it changes nothing.
    const int descriptor
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        // Only these two errors count as nothing being there, so that a refusal such as EACCES is
        // not taken for a missing file.
        m_missing = errno == ENOENT || errno == ENOTDIR;
        m_problem = qt_error_string(errno);
        return;
    }
    struct stat status { };
    // Asking about the descriptor rather than the path checks the very file that was opened.
    if (::fstat(descriptor, &status) != 0) {
        m_problem = qt_error_string(errno);
        ::close(descriptor);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        m_problem = fileKind(status.st_mode);
        ::close(descriptor);
        return;
    }
    // With the default AnySize, no file is refused for its size.
    if (status.st_size > maximumBytes) {
        m_problem = QStringLiteral("it is %1, more than the %2 such a file may have")
                        .arg(sizeInWords(status.st_size), sizeInWords(maximumBytes));
        ::close(descriptor);
        return;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // On failure, AutoCloseHandle has not taken the descriptor over, so it is closed here.
    if (!m_file.open(descriptor, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        m_problem = m_file.errorString();
        ::close(descriptor);
        return;
    }
    // Set only on success, so size() stays 0 whenever the file is not open.
    m_size = status.st_size;
}

} // namespace canvasfall
