/*
 * Converts between path bytes and QString in both directions without loss. toText decodes each
 * well-formed UTF-8 sequence that sequenceLength finds and turns every other byte b into the unit
 * U+DC00+b. toBytes writes the text between such units as UTF-8 and turns each unit back into its
 * byte. isEscape is the test they share, and the list, raw-byte and display functions apply it or
 * the two converters entry by entry.
 */
#include "PathBytes.h"

#include <algorithm>

namespace canvasfall {

namespace {

// Only bytes of 0x80 and above can fail to decode, so escapes fall in U+DC80 to U+DCFF and U+DC00
// to U+DC7F is never produced.
constexpr char16_t FirstEscape = 0xDC80;
constexpr char16_t LastEscape = 0xDCFF;

bool isEscape(QStringView text, qsizetype at)
{
    const char16_t unit = text[at].unicode();
    // A unit right after a high surrogate is the second half of a real pair, not an escape.
    return unit >= FirstEscape && unit <= LastEscape
        && (at == 0 || !QChar::isHighSurrogate(text[at - 1].unicode()));
}

bool isContinuation(unsigned char byte)
{
    // Continuation bytes have the form 10xxxxxx: for 0xA9, 0xA9 & 0xC0 gives 0x80.
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at bytes[at], or 0 when there is none: no
// overlong forms, no encoded surrogates, nothing above U+10FFFF.
qsizetype sequenceLength(QByteArrayView bytes, qsizetype at, char32_t* codePoint)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    const qsizetype left = bytes.size() - at;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    }
    // Leads 0xC0 and 0xC1 could only give overlong forms of values below U+0080, so the range
    // starts at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && isContinuation(byte(1))) {
        *codePoint = (char32_t(lead & 0x1F) << 6) | (byte(1) & 0x3F);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF && left >= 3 && isContinuation(byte(1))
        && isContinuation(byte(2))) {
        const char32_t value
            = (char32_t(lead & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        // E0 80 80 would give 0, an overlong form, and ED B2 80 would give U+DC80, which toBytes
        // would turn back into a single byte. So both are rejected, and their bytes are escaped
        // one by one.
        if (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        *codePoint = value;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4 && left >= 4 && isContinuation(byte(1))
        && isContinuation(byte(2)) && isContinuation(byte(3))) {
        const char32_t value = (char32_t(lead & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12)
            | (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
        // F4 90 80 80 would give 0x110000, past U+10FFFF, and F0 8F BF BF is an overlong form
        // below 0x10000.
        if (value < 0x10000 || value > 0x10FFFF)
            return 0;
        *codePoint = value;
        return 4;
    }
    return 0;
}

} // namespace

QString PathBytes::toText(QByteArrayView bytes)
{
    // Pure ASCII decodes byte for byte, without the loop.
    if (std::all_of(bytes.begin(), bytes.end(),
            [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return QString::fromLatin1(bytes);
    QString text;
    // Each byte yields at most one UTF-16 unit, since a four-byte sequence gives two, so the byte
    // count is an upper bound.
    text.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        char32_t codePoint = 0;
        const qsizetype length = sequenceLength(bytes, at, &codePoint);
        if (length == 0) {
            // For example, a Latin-1 "é" (byte 0xE9 with no continuation bytes after it) becomes
            // U+DCE9.
            text.append(QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[at]))));
            ++at;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            text.append(QChar(QChar::highSurrogate(codePoint)));
            text.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            text.append(QChar(char16_t(codePoint)));
        }
        at += length;
    }
    return text;
}

QByteArray PathBytes::toBytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!isEscape(text, at))
            continue;
        bytes += text.mid(runStart, at - runStart).toUtf8();
        // For example, U+DCE9 minus 0xDC00 gives the byte 0xE9 back.
        bytes += char(text[at].unicode() - 0xDC00);
        runStart = at + 1;
    }
    // The text after the last escape, or the whole text when it has none.
    bytes += text.mid(runStart).toUtf8();
    return bytes;
}

QStringList PathBytes::toTextList(const std::vector<std::string>& entries)
{
    QStringList texts;
    texts.reserve(qsizetype(entries.size()));
    for (const std::string& entry : entries)
        texts.append(toText(entry));
    return texts;
}

std::vector<std::string> PathBytes::toByteList(const QStringList& texts)
{
    std::vector<std::string> entries;
    entries.reserve(std::size_t(texts.size()));
    for (const QString& text : texts)
        entries.push_back(toBytes(text).toStdString());
    return entries;
}

bool PathBytes::holdsRawBytes(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (isEscape(text, at))
            return true;
    }
    return false;
}

QString PathBytes::toDisplay(QString text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        // Only escapes are replaced, so real surrogate pairs keep their characters.
        if (isEscape(text, at))
            text[at] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace canvasfall
