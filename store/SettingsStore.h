#pragma once

#include "SettingsText.h"
#include "WriteResult.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <optional>
#include <sys/types.h>
#include <utility>

namespace canvasfall {

// The per-user store of options: one "[Config]" section of "Key=Value" lines in a text file a
// person can read and edit. Key names match without regard to case and values are kept exactly
// as written. Every write re-reads the file under a lock and replaces it atomically, so the
// screensaver and the dialog, two processes, never see a torn file or lose each other's keys; a
// write changes only the lines of the keys it sets, and keeps every other byte of the file.
//
// Reads always see the file as it is now, but it is parsed only once for as long as it stays
// the same, so reading every key of a large file costs one parse, not one a key.
class SettingsStore {
public:
    explicit SettingsStore(QString filePath);

    // $XDG_CONFIG_HOME/Canvasfall/Canvasfall.ini, or ~/.config/Canvasfall/Canvasfall.ini.
    static QString defaultFilePath();

    const QString& filePath() const { return m_filePath; }

    // The stored text, or defaultText when the key (or the whole file) is missing.
    QString read(const QString& key, const QString& defaultText) const;
    bool contains(const QString& key) const;

    // The stored text as a 16-bit signed integer. A text that is not a decimal integer in that
    // range counts as missing, so defaultText applies; a bad defaultText gives std::nullopt.
    std::optional<qint16> readInt16(const QString& key, const QString& defaultText) const;

    WriteResult write(const QString& key, const QString& value);

    // Writes several keys in one locked, atomic replacement of the file, in the order given:
    // either all of them are stored or none is.
    WriteResult write(const QList<std::pair<QString, QString>>& entries);

private:
    // What identifies one version of the file on disk.
    struct FileStamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modified = 0; // nanoseconds since the epoch
        qint64 changed = 0;
        bool operator==(const FileStamp& other) const;
        static FileStamp of(const QString& path);
    };

    // The file parsed, parsing it again only when it may have changed.
    const SettingsText& current() const;

    QString m_filePath;
    mutable QMutex m_mutex;
    mutable std::optional<SettingsText> m_parsed;
    mutable FileStamp m_parsedStamp;
    mutable qint64 m_parsedAt = 0;
};

// Decimal integer text (surrounding blanks allowed) within -32768..32767, else std::nullopt.
std::optional<qint16> toInt16(const QString& text);

} // namespace canvasfall
