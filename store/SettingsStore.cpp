#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringList>

namespace canvasfall {

namespace {

const QString Section = QStringLiteral("Config");
constexpr int LockTimeoutMs = 5000;

bool isSectionHeader(const QString& line, QString* name)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'[') || !trimmed.endsWith(u']'))
        return false;
    *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    return true;
}

// Splits "Key=Value" into its key (blanks trimmed) and its value (verbatim).
bool splitEntry(const QString& line, QString* key, QString* value)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0)
        return false;
    const QString candidate = line.left(equals).trimmed();
    if (candidate.isEmpty() || candidate.startsWith(u';') || candidate.startsWith(u'#'))
        return false;
    *key = candidate;
    *value = line.mid(equals + 1);
    return true;
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Some editors put a byte-order mark in front of the first section; it is not part of it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QString> findValue(const QStringList& lines, const QString& key)
{
    bool inSection = false;
    for (const QString& line : lines) {
        QString name;
        if (isSectionHeader(line, &name)) {
            inSection = name.compare(Section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString lineKey, value;
        if (inSection && splitEntry(line, &lineKey, &value)
            && lineKey.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// Replaces the key's line in the Config section, or adds it at the section's end (creating the
// section when there is none). Other sections, comments and keys stay as they are.
void setValue(QStringList& lines, const QString& key, const QString& value)
{
    const QString entry = key + u'=' + value;
    bool inSection = false;
    qsizetype sectionEnd = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSectionHeader(lines[i], &name)) {
            inSection = name.compare(Section, Qt::CaseInsensitive) == 0;
            if (inSection)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        QString lineKey, oldValue;
        if (splitEntry(lines[i], &lineKey, &oldValue)
            && lineKey.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            return;
        }
        if (!lines[i].trimmed().isEmpty())
            sectionEnd = i + 1;
    }
    if (sectionEnd < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(u'[' + Section + u']');
        sectionEnd = lines.size();
    }
    lines.insert(sectionEnd, entry);
}

} // namespace

std::optional<qint16> toInt16(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    qsizetype start = (trimmed[0] == u'+' || trimmed[0] == u'-') ? 1 : 0;
    if (start == trimmed.size())
        return std::nullopt;
    for (qsizetype i = start; i < trimmed.size(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const long long value = trimmed.toLongLong(&ok);
    if (!ok || value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<qint16>(value);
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
    return findValue(readLines(m_filePath), key).value_or(defaultText);
}

bool SettingsStore::contains(const QString& key) const
{
    return findValue(readLines(m_filePath), key).has_value();
}

std::optional<qint16> SettingsStore::readInt16(const QString& key, const QString& defaultText) const
{
    if (const std::optional<QString> stored = findValue(readLines(m_filePath), key)) {
        if (const std::optional<qint16> value = toInt16(*stored))
            return value;
    }
    return toInt16(defaultText);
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

    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (!lock.tryLock(LockTimeoutMs)) {
        if (lock.error() == QLockFile::LockFailedError)
            return WriteResult::failure(
                QStringLiteral("The settings file %1 is locked by another program")
                    .arg(m_filePath));
        return WriteResult::failure(
            QStringLiteral("Could not create the lock file for %1").arg(m_filePath));
    }

    // A file that is there but cannot be read would otherwise be replaced by one that holds only
    // the keys written now: every other setting would be lost.
    QFile existing(m_filePath);
    if (existing.exists() && !existing.open(QIODevice::ReadOnly))
        return WriteResult::failure(
            QStringLiteral("Could not read %1: %2").arg(m_filePath, existing.errorString()));
    existing.close();

    QStringList lines = readLines(m_filePath);
    for (const auto& [key, value] : entries)
        setValue(lines, key, value);

    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return WriteResult::failure(
            QStringLiteral("Could not write %1: %2").arg(m_filePath, file.errorString()));
    file.write(lines.join(u'\n').toUtf8());
    file.write("\n");
    if (!file.commit())
        return WriteResult::failure(
            QStringLiteral("Could not write %1: %2").arg(m_filePath, file.errorString()));
    return WriteResult::success();
}

} // namespace canvasfall
