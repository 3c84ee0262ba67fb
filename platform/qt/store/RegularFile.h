#pragma once

#include <QFile>
#include <QString>
#include <limits>

namespace canvasfall {

// A file opened for reading only if it is a regular file, and at most maximumBytes long. The
// file is opened without waiting, so a FIFO put where a file was expected (even between a check
// of its kind and the opening) cannot stop the thread until a writer comes, and a device such as
// /dev/zero is never read without end. A symbolic link to a regular file is followed, as people
// link their settings.
class RegularFile {
public:
    static constexpr qint64 AnySize = std::numeric_limits<qint64>::max();

    explicit RegularFile(const QString& path, qint64 maximumBytes = AnySize,
        QIODevice::OpenMode mode = QIODevice::ReadOnly);
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    // Nothing is at the path (or a folder on the way is missing).
    bool missing() const { return m_missing; }
    // Why the file was not opened, in words for a person; empty when it is open.
    const QString& problem() const { return m_problem; }
    // Its size when it was opened.
    qint64 size() const { return m_size; }
    QFile& file() { return m_file; }

private:
    QFile m_file;
    QString m_problem;
    bool m_missing = false;
    qint64 m_size = 0;
};

} // namespace canvasfall
