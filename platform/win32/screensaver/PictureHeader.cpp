#include "PictureHeader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <windows.h>

namespace canvasfall::win32 {

namespace {

// The first bytes hold every header but a JPEG's, whose frame header may follow large segments
// of metadata: those are skipped by their lengths.
constexpr DWORD StartBytes = 64;
// What a decoder keeps of each pixel at most, for the formats read into 32-bit pixels, and for
// those of 16 bits a channel.
constexpr std::int64_t FourBytes = 4;
constexpr std::int64_t EightBytes = 8;
// Two bytes a coefficient, one coefficient for each sample of each component.
constexpr std::int64_t JpegCoefficientBytes = 2;

class File {
public:
    explicit File(const std::filesystem::path& path)
        : m_handle(CreateFileW(path.c_str(), GENERIC_READ,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~File()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Exactly count bytes at offset, or false.
    bool readAt(std::int64_t offset, unsigned char* bytes, DWORD count) const
    {
        if (m_handle == INVALID_HANDLE_VALUE)
            return false;
        LARGE_INTEGER position {};
        position.QuadPart = offset;
        DWORD got = 0;
        return SetFilePointerEx(m_handle, position, nullptr, FILE_BEGIN)
            && ReadFile(m_handle, bytes, count, &got, nullptr) && got == count;
    }

private:
    HANDLE m_handle;
};

unsigned bigEndian16(const unsigned char* bytes)
{
    return static_cast<unsigned>(bytes[0]) << 8 | bytes[1];
}

std::uint32_t bigEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bigEndian16(bytes)) << 16 | bigEndian16(bytes + 2);
}

unsigned littleEndian16(const unsigned char* bytes)
{
    return static_cast<unsigned>(bytes[1]) << 8 | bytes[0];
}

std::int32_t littleEndian32(const unsigned char* bytes)
{
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(littleEndian16(bytes + 2)) << 16 | littleEndian16(bytes));
}

PictureHeader headerOf(std::int64_t width, std::int64_t height, std::int64_t bytesPerPixel)
{
    // Sides beyond what a size holds are refused anyway; kept within int, the product stays
    // exact.
    constexpr std::int64_t LargestSide = INT_MAX;
    width = std::min(width, LargestSide);
    height = std::min(height, LargestSide);
    return { { static_cast<int>(width), static_cast<int>(height) },
        width * height * bytesPerPixel };
}

// The frame header of a JPEG, found by walking its segments from the start.
std::optional<PictureHeader> jpegHeader(const File& file)
{
    std::int64_t at = 2;
    std::array<unsigned char, 10> segment {};
    for (;;) {
        if (!file.readAt(at, segment.data(), 4) || segment[0] != 0xFF)
            return std::nullopt;
        const unsigned marker = segment[1];
        // Fill bytes before a marker.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const unsigned length = bigEndian16(segment.data() + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC;
        if (frame) {
            if (!file.readAt(at, segment.data(), 10))
                return std::nullopt;
            const unsigned height = bigEndian16(segment.data() + 5);
            const unsigned width = bigEndian16(segment.data() + 7);
            const unsigned components = segment[9];
            // Progressive frames, and those coded arithmetically, keep the coefficients of the
            // whole frame until its last scan.
            const bool progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA
                || marker == 0xCE || marker >= 0xC9;
            const std::int64_t perPixel = static_cast<std::int64_t>(components)
                * (progressive ? 1 + JpegCoefficientBytes : 1);
            return headerOf(width, height, std::max<std::int64_t>(perPixel, FourBytes));
        }
        // The start of the coded data, or the end, with no frame header before it.
        if (marker == 0xDA || marker == 0xD9 || length < 2)
            return std::nullopt;
        at += 2 + length;
    }
}

} // namespace

std::optional<PictureHeader> PictureHeader::read(const std::filesystem::path& path)
{
    const File file(path);
    std::array<unsigned char, StartBytes> start {};
    if (!file.readAt(0, start.data(), 30))
        return std::nullopt;
    const auto startsWith = [&start](std::string_view signature) {
        return std::string_view(reinterpret_cast<const char*>(start.data()), signature.size())
            == signature;
    };
    if (start[0] == 0xFF && start[1] == 0xD8)
        return jpegHeader(file);
    if (startsWith("\x89PNG\r\n\x1A\n")) {
        // IHDR: width, height, bit depth.
        const std::int64_t perPixel = start[24] > 8 ? EightBytes : FourBytes;
        return headerOf(bigEndian32(start.data() + 16), bigEndian32(start.data() + 20), perPixel);
    }
    if (startsWith("GIF8"))
        return headerOf(
            littleEndian16(start.data() + 6), littleEndian16(start.data() + 8), FourBytes);
    if (startsWith("BM")) {
        // A negative height stores the rows from the top.
        const std::int64_t height = littleEndian32(start.data() + 22);
        return headerOf(
            littleEndian32(start.data() + 18), height < 0 ? -height : height, FourBytes);
    }
    return std::nullopt;
}

} // namespace canvasfall::win32
