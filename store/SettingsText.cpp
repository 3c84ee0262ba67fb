#include "SettingsText.h"

#include "Utf8Text.h"

#include <algorithm>
#include <functional>

namespace canvasfall {

namespace {

constexpr std::string_view Section = "Config";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isAscii(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

bool isAsciiBlank(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f';
}

std::size_t firstNonBlank(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && isAsciiBlank(line[at]))
        ++at;
    return at;
}

// A text as it reads: a byte-order mark at its start, where a file saved in pieces by editors
// that mark their files leaves one, is no part of it.
std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    return text;
}

bool isBlank(std::string_view line)
{
    const std::size_t first = firstNonBlank(line);
    if (first == line.size())
        return true;
    if (isAscii(line[first]))
        return false;
    // A blank that is not ASCII, say U+00A0.
    return withoutBlanks(withoutByteOrderMark(line)).empty();
}

std::optional<std::string_view> sectionName(std::string_view line)
{
    const std::size_t first = firstNonBlank(line);
    if (first == line.size() || (line[first] != '[' && isAscii(line[first])))
        return std::nullopt;
    const std::string_view trimmed = withoutBlanks(withoutByteOrderMark(line));
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return std::nullopt;
    return withoutBlanks(trimmed.substr(1, trimmed.size() - 2));
}

// The key of a "Key=Value" line (blanks around it trimmed); comments have none.
std::optional<std::string_view> entryKey(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return std::nullopt;
    const std::string_view key = withoutBlanks(withoutByteOrderMark(line.substr(0, equals)));
    if (key.empty() || key.front() == ';' || key.front() == '#')
        return std::nullopt;
    return key;
}

// The hash of a key as keys match: folded to one case. The buffer is reused from line to line,
// since a settings file may hold millions of keys.
std::size_t keyHash(std::string_view key, std::string& buffer)
{
    buffer.assign(key);
    std::transform(buffer.begin(), buffer.end(), buffer.begin(), asciiLower);
    return std::hash<std::string_view> {}(buffer);
}

// Finds where lines end, front to back, looking for each kind of line end once: a file may hold
// one line of many megabytes, or millions of lines that end in CR alone.
class LineEnds {
public:
    explicit LineEnds(std::string_view text)
        : m_text(text)
    {
    }

    // The CR or LF that ends the line holding text[from], or the text's size; from only grows
    // from one call to the next.
    std::size_t after(std::size_t from)
    {
        return std::min(next(m_lineFeed, '\n', from), next(m_carriageReturn, '\r', from));
    }

private:
    std::size_t next(std::size_t& found, char end, std::size_t from)
    {
        if (found < from || found == Unknown)
            found = std::min(m_text.find(end, from), m_text.size());
        return found;
    }

    static constexpr std::size_t Unknown = std::string_view::npos;
    std::string_view m_text;
    std::size_t m_lineFeed = Unknown;
    std::size_t m_carriageReturn = Unknown;
};

// How many lines hold an equals sign: at least as many as the key lines.
std::size_t linesWithEquals(std::string_view text)
{
    LineEnds lineEnds(text);
    std::size_t count = 0;
    for (std::size_t at = text.find('='); at != std::string_view::npos; at = text.find('=', at)) {
        ++count;
        at = lineEnds.after(at);
    }
    return count;
}

} // namespace

SettingsText::SettingsText(std::string content)
    : m_content(std::move(content))
{
    const std::string_view text(m_content);
    // A settings file may hold millions of keys. Room for all of them at once spares the copies a
    // growing list makes, each of which needs the old list and the new one at the same time.
    m_keyLines.reserve(linesWithEquals(text));
    std::size_t at = 0;
    while (text.substr(at).starts_with(ByteOrderMark))
        at += ByteOrderMark.size();

    bool inSection = false;
    bool lineEndSeen = false;
    std::string keyBuffer;
    LineEnds lineEnds(text);
    while (at < text.size()) {
        const std::size_t end = lineEnds.after(at);
        std::size_t lineEndLength = 0;
        if (end < text.size())
            lineEndLength
                = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        if (!lineEndSeen && lineEndLength > 0) {
            m_lineEnd = text.substr(end, lineEndLength);
            lineEndSeen = true;
        }

        const std::string_view line = text.substr(at, end - at);
        const bool blank = isBlank(line);
        const auto markInsertAfterThisLine = [&] {
            m_insertAt = end + lineEndLength;
            m_insertNeedsLineEnd = lineEndLength == 0;
        };
        if (const std::optional<std::string_view> name = sectionName(line)) {
            inSection = sameIgnoringCase(*name, Section);
            if (inSection) {
                m_hasSection = true;
                markInsertAfterThisLine();
            }
        } else if (inSection) {
            if (const std::optional<std::string_view> key = entryKey(line))
                m_keyLines.push_back({ keyHash(*key, keyBuffer), at, end - at });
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

std::optional<SettingsText::KeyLine> SettingsText::find(std::string_view key) const
{
    std::string buffer;
    const std::size_t hash = keyHash(key, buffer);
    auto candidate = std::lower_bound(m_keyLines.begin(), m_keyLines.end(), hash,
        [](const KeyLine& line, std::size_t wanted) { return line.keyHash < wanted; });
    for (; candidate != m_keyLines.end() && candidate->keyHash == hash; ++candidate) {
        const std::string_view line
            = std::string_view(m_content).substr(candidate->start, candidate->length);
        if (sameIgnoringCase(*entryKey(line), key))
            return *candidate;
    }
    return std::nullopt;
}

std::optional<std::string> SettingsText::value(std::string_view key) const
{
    const std::optional<KeyLine> line = find(key);
    if (!line)
        return std::nullopt;
    const std::string_view bytes = std::string_view(m_content).substr(line->start, line->length);
    return std::string(withoutByteOrderMark(bytes.substr(bytes.find('=') + 1)));
}

std::string SettingsText::withValues(const std::vector<SettingEntry>& entries) const
{
    struct Change {
        std::string key;
        std::string value;
        std::optional<KeyLine> line;
    };
    std::vector<Change> changes;
    for (const auto& entry : entries) {
        // Named by reference, not by a structured binding: clang 14 cannot capture those.
        const std::string& key = entry.first;
        const std::string& value = entry.second;
        const auto same = std::find_if(changes.begin(), changes.end(),
            [&](const Change& change) { return sameIgnoringCase(change.key, key); });
        if (same != changes.end())
            same->value = value;
        else
            changes.push_back({ key, value, find(key) });
    }

    struct Edit {
        std::size_t at;
        std::size_t removed;
        std::string inserted;
    };
    std::vector<Edit> edits;
    std::vector<std::string> added;
    for (const Change& change : changes) {
        std::string line = change.key + '=' + change.value;
        if (change.line)
            edits.push_back({ change.line->start, change.line->length, std::move(line) });
        else
            added.push_back(std::move(line));
    }
    if (!added.empty()) {
        std::string inserted;
        if (m_hasSection) {
            if (m_insertNeedsLineEnd)
                inserted += m_lineEnd;
            for (const std::string& line : added)
                inserted += line + m_lineEnd;
            if (m_insertNeedsLineEnd) // the file ended without one, and still does
                inserted.resize(inserted.size() - m_lineEnd.size());
            edits.push_back({ m_insertAt, 0, std::move(inserted) });
        } else {
            if (m_hasLines && !m_lastLineHasLineEnd)
                inserted += m_lineEnd;
            if (m_hasLines && !m_lastLineBlank)
                inserted += m_lineEnd; // a blank line before the new section
            inserted += '[' + std::string(Section) + ']' + m_lineEnd;
            for (const std::string& line : added)
                inserted += line + m_lineEnd;
            edits.push_back({ m_content.size(), 0, std::move(inserted) });
        }
    }
    // At one place, new lines go before the line that starts there.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.at != b.at ? a.at < b.at : a.removed < b.removed;
    });

    std::size_t size = m_content.size();
    for (const Edit& edit : edits)
        size = size - edit.removed + edit.inserted.size();
    std::string result;
    result.reserve(size);
    std::size_t copied = 0;
    for (const Edit& edit : edits) {
        result.append(m_content, copied, edit.at - copied);
        result.append(edit.inserted);
        copied = edit.at + edit.removed;
    }
    result.append(m_content, copied);
    return result;
}

} // namespace canvasfall
