#include "SettingsStore.h"

#include "FileLock.h"
#include "Int16Text.h"
#include "ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <time.h>

namespace canvasfall {

namespace {

// A file system stamps a change with a coarse clock (a few milliseconds on ext4, seconds on
// some others), so two changes close together can leave the same stamp. A parse is trusted on
// its stamp alone only when the file had not changed for this long before it was read.
constexpr qint64 SettledNanoseconds = 3'000'000'000;

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

qint64 now()
{
    timespec time {};
    clock_gettime(CLOCK_REALTIME, &time);
    return nanoseconds(time);
}

} // namespace

bool SettingsStore::FileStamp::operator==(const FileStamp& other) const
{
    return exists == other.exists && device == other.device && inode == other.inode
        && size == other.size && modified == other.modified && changed == other.changed;
}

SettingsStore::FileStamp SettingsStore::FileStamp::of(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return { true, status.st_dev, status.st_ino, status.st_size, nanoseconds(status.st_mtim),
        nanoseconds(status.st_ctim) };
}

std::optional<qint16> toInt16(const QString& text)
{
    return int16FromText(text.toStdString());
}

SettingsStore::SettingsStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QString SettingsStore::defaultFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Canvasfall/Canvasfall.ini");
}

QString SettingsStore::read(const QString& key, const QString& defaultText) const
{
    const QMutexLocker locker(&m_mutex);
    return current().value(key).value_or(defaultText);
}

bool SettingsStore::contains(const QString& key) const
{
    const QMutexLocker locker(&m_mutex);
    return current().value(key).has_value();
}

std::optional<qint16> SettingsStore::readInt16(const QString& key, const QString& defaultText) const
{
    const QMutexLocker locker(&m_mutex);
    if (const std::optional<QString> stored = current().value(key)) {
        if (const std::optional<qint16> value = toInt16(*stored))
            return value;
    }
    return toInt16(defaultText);
}

const SettingsText& SettingsStore::current() const
{
    const FileStamp stamp = FileStamp::of(m_filePath);
    // Every change of a file, even one that sets its modification time back, stamps its change
    // time with the clock: once that is well before the parse, a later change cannot share it.
    if (m_parsed && stamp == m_parsedStamp && stamp.changed < m_parsedAt - SettledNanoseconds)
        return *m_parsed;
    // A file that changed, or may have changed without a new stamp, is read again; when its
    // bytes are what they were, the parse still holds.
    const qint64 readAt = now();
    QFile file(m_filePath);
    QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!m_parsed || content != m_parsed->content())
        m_parsed = SettingsText(std::move(content));
    m_parsedStamp = stamp;
    m_parsedAt = readAt;
    return *m_parsed;
}

WriteResult SettingsStore::write(const QString& key, const QString& value)
{
    return write(QList<std::pair<QString, QString>> { { key, value } });
}

WriteResult SettingsStore::write(const QList<std::pair<QString, QString>>& entries)
{
    for (const auto& [key, value] : entries) {
        if (key.trimmed().isEmpty() || key.contains(u'=') || key.contains(u'\n')
            || key.contains(u'\r'))
            return WriteResult::failure(
                QStringLiteral("\"%1\" cannot be a setting's name").arg(key));
        if (value.contains(u'\n') || value.contains(u'\r'))
            return WriteResult::failure(
                QStringLiteral("The value of %1 cannot hold a line break").arg(key));
    }

    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath()))
        return WriteResult::failure(
            QStringLiteral("Could not create the folder %1").arg(info.absolutePath()));

    FileLock lock(m_filePath);
    if (WriteResult locked = lock.acquire(); !locked)
        return locked;

    // A file that is there but cannot be read would otherwise be replaced by one that holds only
    // the keys written now: every other setting would be lost.
    QFile existing(m_filePath);
    QByteArray content;
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return WriteResult::failure(
                QStringLiteral("Could not read %1: %2").arg(m_filePath, existing.errorString()));
        content = existing.readAll();
        if (existing.error() != QFileDevice::NoError)
            return WriteResult::failure(
                QStringLiteral("Could not read %1: %2").arg(m_filePath, existing.errorString()));
    }
    return replaceFile(m_filePath, SettingsText(std::move(content)).withValues(entries));
}

} // namespace canvasfall
