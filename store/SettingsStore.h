#pragma once

#include "WriteResult.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace canvasfall {

// The per-user store of options: one "[Config]" section of "Key=Value" lines in a text file a
// person can read and edit. Key names match without regard to case and values are kept exactly
// as written. Every write re-reads the file under a lock and replaces it atomically, so the
// screensaver and the dialog, two processes, never see a torn file or lose each other's keys.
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
    QString m_filePath;
};

// Decimal integer text (surrounding blanks allowed) within -32768..32767, else std::nullopt.
std::optional<qint16> toInt16(const QString& text);

} // namespace canvasfall
