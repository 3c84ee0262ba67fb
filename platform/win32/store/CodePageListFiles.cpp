#include "CodePageListFiles.h"

#include "platform/win32/system/WideText.h"

#include <windows.h>

namespace canvasfall::win32 {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

bool isAscii(std::string_view bytes)
{
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return false;
    }
    return true;
}

bool isUtf8(std::string_view bytes)
{
    return bytes.empty()
        || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
               static_cast<int>(bytes.size()), nullptr, 0)
        > 0;
}

std::wstring wideFromCodePage(std::string_view bytes, UINT codePage)
{
    const int length = MultiByteToWideChar(
        codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    MultiByteToWideChar(
        codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
    return wide;
}

} // namespace

CodePageListFiles::CodePageListFiles(StoreFiles& files)
    : m_files(files)
{
}

std::string CodePageListFiles::textFromDisk(std::string_view bytes)
{
    if (bytes.starts_with(Utf8ByteOrderMark) && isUtf8(bytes.substr(Utf8ByteOrderMark.size())))
        return std::string(bytes.substr(Utf8ByteOrderMark.size()));
    if (isAscii(bytes) || isUtf8(bytes))
        return std::string(bytes);
    return toUtf8(wideFromCodePage(bytes, CP_ACP));
}

std::string CodePageListFiles::textForDisk(std::string_view text)
{
    if (isAscii(text) || !isUtf8(text))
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
    // Which encoding a file is in shows only in the whole of it.
    std::string bytes;
    const std::optional<std::string> problem
        = m_files.read(path, [&bytes](std::string_view part) { bytes.append(part); });
    if (!bytes.empty())
        piece(textFromDisk(bytes));
    return problem;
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
