#include "PictureListFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace canvasfall {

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
    QStringList entries = parse(file.readAll());
    if (entries.size() > MaximumEntries) {
        if (error)
            *error = QStringLiteral("%1 names %2 pictures, more than the %3 a list can hold")
                         .arg(path)
                         .arg(entries.size())
                         .arg(MaximumEntries);
        entries.resize(MaximumEntries);
    }
    return entries;
}

QStringList PictureListFile::parse(const QByteArray& content)
{
    const QString text = QString::fromUtf8(content);
    QStringList entries;
    const qsizetype end = text.size();
    qsizetype i = 0;
    auto atLineEnd
        = [&](qsizetype at) { return at >= end || text[at] == u'\n' || text[at] == u'\r'; };
    auto skipLineEnd = [&] {
        if (i < end && text[i] == u'\r')
            ++i;
        if (i < end && text[i] == u'\n')
            ++i;
    };

    while (i < end) {
        while (i < end && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        if (atLineEnd(i)) {
            // A blank line, or blanks after the last field of a line, gives no entry.
            skipLineEnd();
            continue;
        }
        QString field;
        if (text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype stop = close < 0 ? end : close;
            field = text.mid(i + 1, stop - i - 1);
            i = close < 0 ? end : close + 1;
            // Whatever follows the closing quote up to the separator is not part of the entry.
            while (i < end && text[i] != u',' && !atLineEnd(i))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < end && text[i] != u',' && !atLineEnd(i))
                ++i;
            field = text.mid(start, i - start);
        }
        entries.append(field);
        if (i < end && text[i] == u',')
            ++i;
        else
            skipLineEnd();
    }
    return entries;
}

QByteArray PictureListFile::format(const QStringList& entries)
{
    QByteArray content;
    for (const QString& entry : entries)
        content += '"' + entry.toUtf8() + "\"\r\n";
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteResult::failure(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
    file.write(format(entries));
    if (!file.commit())
        return WriteResult::failure(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
    return WriteResult::success();
}

} // namespace canvasfall
