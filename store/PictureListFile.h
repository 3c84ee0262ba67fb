#pragma once

#include "WriteResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace canvasfall {

// The picture list: one picture path a line, each between double quotes, lines ending in CR LF,
// UTF-8 text. An empty list is an empty file.
class PictureListFile {
public:
    static constexpr int MaximumEntries = 32767;

    // The entries of the file in file order; a missing file reads as an empty list. When the
    // file exists but cannot be read, or holds more entries than a list can, error (if given)
    // receives the reason, and what could be read is returned: a writer must then not replace
    // the file, or the pictures it could not read would be lost.
    static QStringList read(const QString& path, QString* error = nullptr);

    // Reads content by the field rules: a field that starts with a quote runs to the next quote
    // (commas inside belong to it); any other field runs to the next comma or line end. Blanks
    // before a field are skipped; a blank line gives no entry.
    static QStringList parse(const QByteArray& content);

    // The file's content for these entries.
    static QByteArray format(const QStringList& entries);

    // Replaces the file atomically, creating its folder when missing. A path the format cannot
    // hold (a double quote, CR or LF in it) is refused and the file is left untouched.
    static WriteResult write(const QString& path, const QStringList& entries);
};

// True when path names an ordinary file; a folder or a hidden file counts as missing.
bool FileExists(const QString& path);

} // namespace canvasfall
