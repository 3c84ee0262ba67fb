#include "SettingsText.h"

#include <QHashFunctions>
#include <algorithm>

namespace canvasfall {

namespace {

const QString Section = QStringLiteral("Config");
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
        [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

bool isBlank(QByteArrayView line)
{
    if (!isAscii(line))
        return QString::fromUtf8(line).trimmed().isEmpty();
    return std::all_of(line.begin(), line.end(),
        [](char byte) { return byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f'; });
}

bool isSectionHeader(QByteArrayView line, QString* name)
{
    const auto first = std::find_if(line.begin(), line.end(),
        [](char byte) { return byte != ' ' && byte != '\t' && byte != '\v' && byte != '\f'; });
    if (first == line.end() || *first != '[')
        return false;
    const QString trimmed = QString::fromUtf8(line).trimmed();
    if (!trimmed.startsWith(u'[') || !trimmed.endsWith(u']'))
        return false;
    *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    return true;
}

// The key of a "Key=Value" line (blanks around it trimmed); comments have none.
std::optional<QString> entryKey(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0)
        return std::nullopt;
    const QString key = QString::fromUtf8(line.first(equals)).trimmed();
    if (key.isEmpty() || key.startsWith(u';') || key.startsWith(u'#'))
        return std::nullopt;
    return key;
}

size_t keyHash(const QString& key)
{
    return qHash(key.toCaseFolded());
}

} // namespace

SettingsText::SettingsText(QByteArray content)
    : m_content(std::move(content))
{
    const QByteArrayView text(m_content);
    qsizetype at = 0;
    while (text.sliced(at).startsWith(ByteOrderMark))
        at += ByteOrderMark.size();

    bool inSection = false;
    bool lineEndSeen = false;
    while (at < text.size()) {
        qsizetype end = at;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        qsizetype lineEndLength = 0;
        if (end < text.size())
            lineEndLength
                = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        if (!lineEndSeen && lineEndLength > 0) {
            m_lineEnd = text.sliced(end, lineEndLength).toByteArray();
            lineEndSeen = true;
        }

        const QByteArrayView line = text.sliced(at, end - at);
        const bool blank = isBlank(line);
        const auto markInsertAfterThisLine = [&] {
            m_insertAt = end + lineEndLength;
            m_insertNeedsLineEnd = lineEndLength == 0;
        };
        QString name;
        if (isSectionHeader(line, &name)) {
            inSection = name.compare(Section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                m_hasSection = true;
                markInsertAfterThisLine();
            }
        } else if (inSection) {
            if (const std::optional<QString> key = entryKey(line))
                m_keyLines.append({ keyHash(*key), at, end - at });
            if (!blank)
                markInsertAfterThisLine();
        }
        m_hasLines = true;
        m_lastLineHasLineEnd = lineEndLength > 0;
        m_lastLineBlank = blank;
        at = end + lineEndLength;
    }
    std::stable_sort(m_keyLines.begin(), m_keyLines.end(),
        [](const KeyLine& a, const KeyLine& b) { return a.keyHash < b.keyHash; });
}

std::optional<SettingsText::KeyLine> SettingsText::find(const QString& key) const
{
    const size_t hash = keyHash(key);
    auto candidate = std::lower_bound(m_keyLines.begin(), m_keyLines.end(), hash,
        [](const KeyLine& line, size_t wanted) { return line.keyHash < wanted; });
    for (; candidate != m_keyLines.end() && candidate->keyHash == hash; ++candidate) {
        const QByteArrayView line
            = QByteArrayView(m_content).sliced(candidate->start, candidate->length);
        if (entryKey(line)->compare(key, Qt::CaseInsensitive) == 0)
            return *candidate;
    }
    return std::nullopt;
}

std::optional<QString> SettingsText::value(const QString& key) const
{
    const std::optional<KeyLine> line = find(key);
    if (!line)
        return std::nullopt;
    const QByteArrayView bytes = QByteArrayView(m_content).sliced(line->start, line->length);
    return QString::fromUtf8(bytes.sliced(bytes.indexOf('=') + 1));
}

QByteArray SettingsText::withValues(const QList<std::pair<QString, QString>>& entries) const
{
    struct Change {
        QString key;
        QString value;
        std::optional<KeyLine> line;
    };
    QList<Change> changes;
    for (const auto& [key, value] : entries) {
        const auto same = std::find_if(changes.begin(), changes.end(), [&](const Change& change) {
            return change.key.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (same != changes.end())
            same->value = value;
        else
            changes.append({ key, value, find(key) });
    }

    struct Edit {
        qsizetype at;
        qsizetype removed;
        QByteArray inserted;
    };
    QList<Edit> edits;
    QList<QByteArray> added;
    for (const Change& change : changes) {
        const QByteArray line = change.key.toUtf8() + '=' + change.value.toUtf8();
        if (change.line)
            edits.append({ change.line->start, change.line->length, line });
        else
            added.append(line);
    }
    if (!added.isEmpty()) {
        QByteArray inserted;
        if (m_hasSection) {
            if (m_insertNeedsLineEnd)
                inserted += m_lineEnd;
            for (const QByteArray& line : added)
                inserted += line + m_lineEnd;
            if (m_insertNeedsLineEnd)
                inserted.chop(m_lineEnd.size()); // the file ended without one, and still does
            edits.append({ m_insertAt, 0, inserted });
        } else {
            if (m_hasLines && !m_lastLineHasLineEnd)
                inserted += m_lineEnd;
            if (m_hasLines && !m_lastLineBlank)
                inserted += m_lineEnd; // a blank line before the new section
            inserted += '[' + Section.toUtf8() + ']' + m_lineEnd;
            for (const QByteArray& line : added)
                inserted += line + m_lineEnd;
            edits.append({ m_content.size(), 0, inserted });
        }
    }
    // At one place, new lines go before the line that starts there.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.at != b.at ? a.at < b.at : a.removed < b.removed;
    });

    QByteArray result;
    qsizetype copied = 0;
    for (const Edit& edit : edits) {
        result.append(QByteArrayView(m_content).sliced(copied, edit.at - copied));
        result.append(edit.inserted);
        copied = edit.at + edit.removed;
    }
    result.append(QByteArrayView(m_content).sliced(copied));
    return result;
}

} // namespace canvasfall
