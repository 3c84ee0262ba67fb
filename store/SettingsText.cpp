#include "SettingsText.h"

#include <QHashFunctions>
#include <algorithm>

namespace canvasfall {

namespace {

const QString Section = QStringLiteral("Config");
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

bool isAscii(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

bool isAsciiBlank(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f';
}

qsizetype firstNonBlank(QByteArrayView line)
{
    qsizetype at = 0;
    while (at < line.size() && isAsciiBlank(line[at]))
        ++at;
    return at;
}

bool isBlank(QByteArrayView line)
{
    const qsizetype first = firstNonBlank(line);
    if (first == line.size())
        return true;
    if (isAscii(line[first]))
        return false;
    return QString::fromUtf8(line).trimmed().isEmpty(); // a blank that is not ASCII, say U+00A0
}

bool isSectionHeader(QByteArrayView line, QString* name)
{
    const qsizetype first = firstNonBlank(line);
    if (first == line.size() || (line[first] != '[' && isAscii(line[first])))
        return false;
    const QString trimmed = QString::fromUtf8(line).trimmed();
    if (!trimmed.startsWith(u'[') || !trimmed.endsWith(u']'))
        return false;
    *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    return true;
}

bool isKey(QStringView key)
{
    return !key.isEmpty() && !key.startsWith(u';') && !key.startsWith(u'#');
}

// The key of a "Key=Value" line (blanks around it trimmed); comments have none.
std::optional<QString> entryKey(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0)
        return std::nullopt;
    QString key = QString::fromUtf8(line.first(equals)).trimmed();
    if (!isKey(key))
        return std::nullopt;
    return key;
}

// The hash of a key as keys match: folded to one case, in UTF-8.
size_t keyHash(const QString& key)
{
    return qHash(key.toCaseFolded().toUtf8());
}

// The hash of the key of a "Key=Value" line, or nothing for any other line. An ASCII key is
// folded and hashed without building a QString: a settings file may hold millions of them.
std::optional<size_t> lineKeyHash(QByteArrayView line, QByteArray& buffer)
{
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0)
        return std::nullopt;
    QByteArrayView key = line.first(equals);
    if (!std::all_of(key.begin(), key.end(), isAscii)) {
        const std::optional<QString> decoded = entryKey(line);
        return decoded ? std::optional(keyHash(*decoded)) : std::nullopt;
    }
    key = key.trimmed();
    if (key.isEmpty() || key.front() == ';' || key.front() == '#')
        return std::nullopt;
    buffer.resize(key.size());
    std::transform(key.begin(), key.end(), buffer.begin(),
        [](char byte) { return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte; });
    return qHash(buffer);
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
    QByteArray keyBuffer;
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
            if (const std::optional<size_t> hash = lineKeyHash(line, keyBuffer))
                m_keyLines.append({ *hash, at, end - at });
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
    for (const auto& entry : entries) {
        // Named by reference, not by a structured binding: clang 14 cannot capture those.
        const QString& key = entry.first;
        const QString& value = entry.second;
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
