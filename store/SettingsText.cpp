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

bool isBlank(std::string_view line)
{
    const std::size_t first = firstNonBlank(line);
    if (first == line.size())
        return true;
    if (isAscii(line[first]))
        return false;
    return withoutBlanks(line).empty(); // a blank that is not ASCII, say U+00A0
}

std::optional<std::string_view> sectionName(std::string_view line)
{
    const std::size_t first = firstNonBlank(line);
    if (first == line.size() || (line[first] != '[' && isAscii(line[first])))
        return std::nullopt;
    const std::string_view trimmed = withoutBlanks(line);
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
    const std::string_view key = withoutBlanks(line.substr(0, equals));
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

} // namespace

SettingsText::SettingsText(std::string content)
    : m_content(std::move(content))
{
    const std::string_view text(m_content);
    std::size_t at = 0;
    while (text.substr(at).starts_with(ByteOrderMark))
        at += ByteOrderMark.size();

    bool inSection = false;
    bool lineEndSeen = false;
    std::string keyBuffer;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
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
    return std::string(bytes.substr(bytes.find('=') + 1));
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

    std::string result;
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
