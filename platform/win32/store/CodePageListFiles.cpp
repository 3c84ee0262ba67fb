#include "CodePageListFiles.h"

#include "platform/win32/system/WideText.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <windows.h>

namespace canvasfall::win32 {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
// The list is read and converted in pieces no larger than this, whatever the files underneath
// hand over: a list of any size then costs little memory, and every length handed to the
// system's conversions fits the int they take.
constexpr std::size_t LargestPiece = std::size_t { 1 } << 20;

bool isAscii(std::string_view bytes)
{
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return false;
    }
    return true;
}

// The longest text converted in one go when the list is written: its UTF-16 and ANSI forms are
// no longer than it in characters, and their lengths fit an int.
constexpr std::size_t LargestConversion = std::size_t { INT_MAX } / 4;

// For texts of at most LargestConversion bytes.
bool isUtf8Piece(std::string_view bytes)
{
    return bytes.empty()
        || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
               static_cast<int>(bytes.size()), nullptr, 0)
        > 0;
}

// For texts of at most LargestConversion bytes.
std::wstring wideFromCodePage(std::string_view bytes, UINT codePage)
{
    if (bytes.empty())
        return {};
    const int length = MultiByteToWideChar(
        codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    MultiByteToWideChar(
        codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
    return wide;
}

std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// How many bytes at the start of bytes hold whole characters of codePage (CP_UTF8 or the ANSI
// code page); the rest begins a character that the next piece completes.
std::size_t wholeCharacters(std::string_view bytes, UINT codePage)
{
    const auto byteAt = [bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    if (codePage == CP_UTF8) {
        // The last character starts at most three bytes before the end.
        std::size_t start = bytes.size();
        while (start > 0 && bytes.size() - start < 3 && (byteAt(start - 1) & 0xC0) == 0x80)
            --start;
        if (start == 0)
            return bytes.size();
        const std::size_t lead = start - 1;
        return lead + utf8SequenceLength(byteAt(lead)) > bytes.size() ? lead : bytes.size();
    }
    CPINFO info {};
    if (!GetCPInfo(codePage, &info) || info.MaxCharSize < 2)
        return bytes.size();
    // In a code page of two-byte characters only a walk from the start tells a lead byte from a
    // trail byte.
    std::size_t at = 0;
    while (at < bytes.size())
        at += IsDBCSLeadByteEx(codePage, byteAt(at)) ? 2 : 1;
    return at > bytes.size() ? bytes.size() - 1 : bytes.size();
}

// Cuts a stream of bytes into pieces of whole characters of one code page, each at most
// LargestPiece bytes.
class CharacterPieces {
public:
    CharacterPieces(UINT codePage, std::function<void(std::string_view)> whole)
        : m_codePage(codePage)
        , m_whole(std::move(whole))
    {
    }

    void feed(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const std::size_t taken = std::min(LargestPiece - m_pending.size(), bytes.size());
            m_pending.append(bytes.substr(0, taken));
            bytes.remove_prefix(taken);
            const std::size_t whole = wholeCharacters(m_pending, m_codePage);
            if (whole > 0)
                m_whole(std::string_view(m_pending).substr(0, whole));
            m_pending.erase(0, whole);
        }
    }

    // The end of the stream: a character cut at the end stays cut.
    void finish()
    {
        if (!m_pending.empty())
            m_whole(m_pending);
        m_pending.clear();
    }

private:
    UINT m_codePage;
    std::function<void(std::string_view)> m_whole;
    std::string m_pending;
};

// Hands the text of what readBytes reads (twice) to piece as UTF-8, in pieces; returns the reason
// it could not be read whole.
std::optional<std::string> readAsUtf8(
    const std::function<std::optional<std::string>(const StoreFiles::Piece&)>& readBytes,
    const StoreFiles::Piece& piece)
{
    // Which encoding a file is in shows only in the whole of it, and the whole of a list can be
    // far larger than its entries: a first pass only looks, the second converts piece by piece.
    bool utf8 = true;
    std::string start;
    CharacterPieces checker(CP_UTF8,
        [&utf8](std::string_view whole) { utf8 = utf8 && (isAscii(whole) || isUtf8Piece(whole)); });
    const std::optional<std::string> lookProblem = readBytes([&](std::string_view bytes) {
        if (start.size() < Utf8ByteOrderMark.size())
            start.append(bytes.substr(0, Utf8ByteOrderMark.size() - start.size()));
        if (utf8)
            checker.feed(bytes);
    });
    checker.finish();

    std::optional<std::string> readProblem;
    if (utf8) {
        // The mark says UTF-8 and is no part of the first entry.
        std::size_t markLeft = start.starts_with(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
        readProblem = readBytes([&](std::string_view bytes) {
            const std::size_t skipped = std::min(markLeft, bytes.size());
            markLeft -= skipped;
            bytes.remove_prefix(skipped);
            while (!bytes.empty()) {
                const std::size_t length = std::min(bytes.size(), LargestPiece);
                piece(bytes.substr(0, length));
                bytes.remove_prefix(length);
            }
        });
    } else {
        CharacterPieces converter(CP_ACP,
            [&piece](std::string_view whole) { piece(toUtf8(wideFromCodePage(whole, CP_ACP))); });
        readProblem = readBytes([&converter](std::string_view bytes) { converter.feed(bytes); });
        converter.finish();
    }
    return readProblem ? readProblem : lookProblem;
}

} // namespace

CodePageListFiles::CodePageListFiles(StoreFiles& files)
    : m_files(files)
{
}

std::string CodePageListFiles::textFromDisk(std::string_view bytes)
{
    std::string text;
    readAsUtf8(
        [bytes](const Piece& piece) {
            piece(bytes);
            return std::optional<std::string>();
        },
        [&text](std::string_view part) { text.append(part); });
    return text;
}

std::string CodePageListFiles::textForDisk(std::string_view text)
{
    // A text too long for one conversion stays UTF-8, which holds every character.
    if (isAscii(text) || text.size() > LargestConversion || !isUtf8Piece(text))
        return std::string(text);
    const std::wstring wide = toWide(text);
    BOOL usedDefault = FALSE;
    // No best fit: a character the code page lacks must not turn into a look-alike, which would
    // name another file.
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
        static_cast<int>(wide.size()), nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
        return std::string(text);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
        bytes.data(), length, nullptr, &usedDefault);
    // A code page that maps some character to another on the way back cannot hold the text.
    if (usedDefault || wideFromCodePage(bytes, CP_ACP) != wide)
        return std::string(text);
    return bytes;
}

bool CodePageListFiles::isVisibleFile(const std::filesystem::path& path) const
{
    return m_files.isVisibleFile(path);
}

FileVersion CodePageListFiles::version(const std::filesystem::path& path) const
{
    return m_files.version(path);
}

std::optional<std::string> CodePageListFiles::read(
    const std::filesystem::path& path, const Piece& piece) const
{
    return readAsUtf8(
        [this, &path](const Piece& bytes) { return m_files.read(path, bytes); }, piece);
}

WriteResult CodePageListFiles::withLock(
    const std::filesystem::path& path, const std::function<WriteResult()>& work)
{
    return m_files.withLock(path, work);
}

WriteResult CodePageListFiles::replace(const std::filesystem::path& path, std::string_view content)
{
    return m_files.replace(path, textForDisk(content));
}

} // namespace canvasfall::win32
