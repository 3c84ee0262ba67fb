#pragma once

#include "WriteResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace canvasfall {

// The picture list: one picture path a line, each between double quotes, lines ending in CR LF,
// UTF-8 text. An empty list is an empty file. A path keeps the bytes it has in the file even when
// they are not UTF-8 (see PathBytes), so that it is found on disk and written back unchanged.
class PictureListFile {
public:
    static constexpr int MaximumEntries = 32767;

    // The entries of the file in file order; a missing file reads as an empty list. When the
    // file exists but cannot be read, or holds more entries than a list can, error (if given)
    // receives the reason, and what could be read (at most MaximumEntries) is returned: a writer
    // must then not replace the file, or the pictures it could not read would be lost.
    static QStringList read(const QString& path, QString* error = nullptr);

    // Every entry of content by the field rules (see PictureListParser).
    static QStringList parse(const QByteArray& content);

    // The file's content for these entries.
    static QByteArray format(const QStringList& entries);

    // Replaces the file atomically under its lock, creating its folder when missing. A path the
    // format cannot hold (a double quote, CR or LF in it) is refused, and a write that fails
    // leaves the old file whole; either way the reason is returned.
    static WriteResult write(const QString& path, const QStringList& entries);
};

// True when path names an ordinary file; a folder or a hidden file counts as missing.
bool FileExists(const QString& path);

} // namespace canvasfall
