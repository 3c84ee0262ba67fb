#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <filesystem>
#include <string>
#include <vector>

namespace canvasfall {

// A path on Linux is a string of bytes, and not every path is valid UTF-8: a folder named in
// Latin-1 by an older system, for instance. The cores keep such bytes as they are, but QString
// cannot hold them, so each byte that is not part of a valid UTF-8 sequence is held as a lone
// low surrogate, U+DC80 to U+DCFF, which no decoded text ever contains. Decoding and encoding are
// exact inverses for any bytes, so a path read from the picture list is shown, opened and written
// back with the bytes it had. Every path passes between the cores and Qt through here.
class PathBytes {
public:
    static QString toText(QByteArrayView bytes);
    static QByteArray toBytes(QStringView text);

    static QString fromPath(const std::filesystem::path& path) { return toText(path.native()); }
    static std::filesystem::path toPath(QStringView text) { return toBytes(text).toStdString(); }

    // Picture list entries, one path each.
    static QStringList toTextList(const std::vector<std::string>& entries);
    static std::vector<std::string> toByteList(const QStringList& texts);

    // True when text holds bytes that are not UTF-8, which Qt's file functions cannot open.
    static bool holdsRawBytes(QStringView text);

    // The text to show a person: each byte that is not UTF-8 shows as U+FFFD.
    static QString toDisplay(QString text);
};

} // namespace canvasfall
