#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace canvasfall {

// The settings file's bytes, parsed once: which line of the Config section holds which key, so
// that every key is found again without reading the file a second time, and the bytes with some
// keys set, every other byte kept as it was.
//
// Lines end in LF, CR LF or CR alone. Byte-order marks at the start of the file come before the
// first line. Key names match without regard to case, and the first line with a key is the one
// that counts. Bytes that are not UTF-8 stay as they are; only a value that is read is decoded.
class SettingsText {
public:
    SettingsText() = default;
    explicit SettingsText(QByteArray content);

    const QByteArray& content() const { return m_content; }

    std::optional<QString> value(const QString& key) const;

    // The content with these keys set in the Config section, in the order given (a key given
    // twice takes its last value). A key's line is replaced, keeping its line end; a key that is
    // not there is added after the section's last line that is not blank, and a file without a
    // Config section gets one at its end. New lines end like the file's first line.
    QByteArray withValues(const QList<std::pair<QString, QString>>& entries) const;

private:
    struct KeyLine {
        size_t keyHash;
        qsizetype start; // the line's first byte
        qsizetype length; // without its line end
    };

    std::optional<KeyLine> find(const QString& key) const;

    QByteArray m_content;
    // The Config section's key lines, by the hash of their folded key and then in file order.
    QList<KeyLine> m_keyLines;
    QByteArray m_lineEnd = QByteArrayLiteral("\n");
    bool m_hasSection = false;
    // Where a key that is not there yet goes: after the section's last line that is not blank.
    qsizetype m_insertAt = 0;
    bool m_insertNeedsLineEnd = false; // that line is the file's last and has no line end
    bool m_hasLines = false;
    bool m_lastLineHasLineEnd = false;
    bool m_lastLineBlank = true;
};

} // namespace canvasfall
