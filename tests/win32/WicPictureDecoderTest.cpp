/*
 * Tests the WIC picture decoder on files it writes into a temporary folder of its own, and on
 * pixels handed over in memory. Each test builds a `WicPictureDecoder` for a screen size, a fit
 * rule and a background colour, then calls `decode` or `readPixels`. An empty optional means the
 * picture was taken; otherwise the string says why it was not. The test then checks `placement()`,
 * `pixels()` and, for pictures left out as too small, `refusedQuietly()`. Two helpers forge
 * hostile files: a JPEG whose header claims a huge size, and a TIFF whose directory chain loops.
 */
#include "platform/win32/screensaver/WicPictureDecoder.h"

#include "BmpFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <objbase.h>
#include <string>
#include <vector>
#include <wincodec.h>
#include <windows.h>

using namespace canvasfall;
using canvasfall::testing::writeBmp;
using canvasfall::win32::WicPictureDecoder;

namespace {

// Each test gets COM on this thread, which `CoCreateInstance` in `jpegDeclaring` needs. It also
// gets a folder named after the process id, so two test processes running at once write to
// different folders.
class WicPictureDecoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        folder = std::filesystem::temp_directory_path()
            / ("canvasfall-pictures-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(folder);
    }
    // Undoes `SetUp` in reverse order, deleting the folder and every file a test wrote there.
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        CoUninitialize();
    }
    std::string pathOf(const char* name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

// Writes the low 16 bits of value into two existing bytes, high byte first when bigEndian. For
// 60000 (0xEA60), big-endian gives EA then 60.
void put16(std::string& bytes, std::size_t at, unsigned value, bool bigEndian)
{
    bytes[at + (bigEndian ? 0 : 1)] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + (bigEndian ? 1 : 0)] = static_cast<char>(value & 0xFF);
}

// A small JPEG made with the system's own encoder, then with its frame header declaring
// width x height: a file of a few hundred bytes whose decoder would need memory for that size.
std::string jpegDeclaring(unsigned width, unsigned height)
{
    // Encodes a 16 x 16 picture of grey 0x80 into a stream in memory, so the bytes are a JPEG the
    // system's decoder accepts.
    IWICImagingFactory* factory = nullptr;
    EXPECT_TRUE(SUCCEEDED(CoCreateInstance(
        CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))));
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder);
    encoder->Initialize(stream, WICBitmapEncoderNoCache);
    encoder->CreateNewFrame(&frame, nullptr);
    frame->Initialize(nullptr);
    frame->SetSize(16, 16);
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    frame->SetPixelFormat(&format);
    std::vector<BYTE> pixels(16 * 16 * 3, 0x80);
    frame->WritePixels(16, 16 * 3, static_cast<UINT>(pixels.size()), pixels.data());
    frame->Commit();
    encoder->Commit();
    STATSTG status {};
    stream->Stat(&status, STATFLAG_NONAME);
    // After the commits the stream's position is at its end, so it is sized with `Stat` and
    // rewound before the read.
    std::string bytes(static_cast<std::size_t>(status.cbSize.QuadPart), '\0');
    const LARGE_INTEGER start {};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG got = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
    frame->Release();
    encoder->Release();
    stream->Release();
    factory->Release();
    // The frame header (SOF0 to SOF15 but the tables' markers): length, precision, height, width.
    for (std::size_t at = 2; at + 9 < bytes.size();) {
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        const std::size_t length = static_cast<unsigned char>(bytes[at + 2]) << 8
            | static_cast<unsigned char>(bytes[at + 3]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC) {
            put16(bytes, at + 5, height, true);
            put16(bytes, at + 7, width, true);
            return bytes;
        }
        at += 2 + length;
    }
    ADD_FAILURE() << "the encoder wrote no frame header";
    return bytes;
}

// A TIFF of one grey pixel whose directory names itself as the next one: a reader that follows
// the chain of directories never reaches its end.
std::string tiffWhoseDirectoryPointsAtItself()
{
    // One 12-byte directory entry: tag, type, a count (always 1 here) and a value, all
    // little-endian.
    struct Entry {
        unsigned tag;
        unsigned type; // 3 SHORT, 4 LONG
        unsigned value;
    };
    constexpr unsigned DirectoryAt = 8;
    // Width and length 1, 8 bits per sample, no compression, one sample per pixel, one row per
    // strip, one byte in the strip. The strip's offset, tag 273, is filled in below.
    const Entry entries[] = { { 256, 3, 1 }, { 257, 3, 1 }, { 258, 3, 8 }, { 259, 3, 1 },
        { 262, 3, 1 }, { 273, 4, 0 }, { 277, 3, 1 }, { 278, 3, 1 }, { 279, 4, 1 } };
    const unsigned count = static_cast<unsigned>(std::size(entries));
    // The pixel follows the 8-byte header, the 2-byte entry count, the entries and the 4-byte
    // next-directory offset: 8 + 2 + 9 × 12 + 4 = 122.
    const unsigned pixelAt = DirectoryAt + 2 + count * 12 + 4;
    // Little-endian TIFF with the magic 42. The explicit length keeps the trailing NUL byte.
    std::string bytes("II*\0", 4);
    const auto put32 = [&bytes](unsigned value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    };
    put32(DirectoryAt);
    // The entry count as two little-endian bytes; 9 fits in the low one.
    bytes += static_cast<char>(count);
    bytes += '\0';
    for (const Entry& entry : entries) {
        bytes += static_cast<char>(entry.tag & 0xFF);
        bytes += static_cast<char>(entry.tag >> 8);
        bytes += static_cast<char>(entry.type);
        bytes += '\0';
        put32(1);
        put32(entry.tag == 273 ? pixelAt : entry.value);
    }
    // The next-directory offset names this directory again, at byte 8.
    put32(DirectoryAt);
    bytes += '\x80';
    return bytes;
}

} // namespace

// A 2000 x 1000 picture on a 40 x 30 screen shrinks by the smaller ratio, min(40/2000, 30/1000) =
// 0.02, to 40 x 20. The two larger sizes must be refused as "too large" with no pixels kept.
TEST_F(WicPictureDecoderTest, RefusesAPictureByTheSizeItDeclaresBeforeReadingIt)
{
    struct Case {
        const char* name;
        unsigned width;
        unsigned height;
        bool shown;
    };
    const Case cases[] = {
        { "bomb.jpg", 60000, 60000, false },
        { "wide-bomb.jpg", 65535, 20000, false },
        // The same few bytes declaring a size a run can read: shown, shrunk to the screen.
        { "large.jpg", 2000, 1000, true },
    };
    for (const Case& c : cases) {
        std::ofstream(folder / c.name, std::ios::binary) << jpegDeclaring(c.width, c.height);
        // A fresh decoder for each case, so no earlier picture's pixels can pass the empty check.
        WicPictureDecoder decoder({ 40, 30 }, FitMode::ShrinkLargerThanScreen, 0x000000);
        const std::optional<std::string> reason = decoder.decode(pathOf(c.name));
        if (c.shown) {
            EXPECT_EQ(reason, std::nullopt) << c.name;
            EXPECT_EQ(decoder.placement().scaled, (PixelSize { 40, 20 })) << c.name;
        } else {
            ASSERT_TRUE(reason.has_value()) << c.name;
            EXPECT_NE(reason->find("too large"), std::string::npos) << *reason;
            EXPECT_TRUE(decoder.pixels().empty()) << c.name;
        }
    }
}

// Icons and thumbnails are judged by the size the header declares and never decoded: the JPEG
// declaring 199 x 199 over the data of a 16 x 16 one is left out as small, quietly.
TEST_F(WicPictureDecoderTest, LeavesOutPicturesBelowTheMinimumSizeQuietly)
{
    canvasfall::testing::writeBmp(folder / "199.bmp", 199, 199);
    canvasfall::testing::writeBmp(folder / "200.bmp", 200, 200);
    canvasfall::testing::writeBmp(folder / "wide.bmp", 640, 199);
    std::ofstream(folder / "declares-199.jpg", std::ios::binary) << jpegDeclaring(199, 199);
    const struct {
        const char* name;
        int minimum;
        bool left;
    } cases[] = {
        { "199.bmp", 200, true },
        { "200.bmp", 200, false },
        { "wide.bmp", 200, true },
        { "declares-199.jpg", 200, true },
        { "199.bmp", 0, false },
        { "wide.bmp", 0, false },
    };
    // The minimum is inclusive: 200 x 200 stays. A picture leaves if either side is short, as 640
    // x 199 does. A minimum of 0 keeps everything.
    for (const auto& c : cases) {
        WicPictureDecoder decoder({ 400, 300 }, FitMode::ShrinkLargerThanScreen, 0x000000);
        decoder.setMinimumSide(c.minimum);
        const std::optional<std::string> reason = decoder.decode(pathOf(c.name));
        const std::string trace = std::string(c.name) + " at " + std::to_string(c.minimum);
        EXPECT_EQ(decoder.refusedQuietly(), c.left) << trace;
        EXPECT_EQ(reason.has_value(), c.left) << trace << ": " << reason.value_or("");
        if (c.left) {
            // The reason names the minimum on both sides.
            EXPECT_NE(reason->find("smaller than 200 x 200"), std::string::npos) << *reason;
            EXPECT_TRUE(decoder.pixels().empty()) << trace;
        }
    }
}

TEST_F(WicPictureDecoderTest, ADirectoryThatPointsAtItselfEndsTheRead)
{
    std::ofstream(folder / "loop.tif", std::ios::binary) << tiffWhoseDirectoryPointsAtItself();
    WicPictureDecoder decoder({ 40, 30 }, FitMode::ShrinkLargerThanScreen, 0x000000);
    // Shown or refused, the read comes back.
    const std::optional<std::string> reason = decoder.decode(pathOf("loop.tif"));
    // A loop in the directories may end with a refusal or a picture. Either way `decode` must
    // return, and a picture taken is the single pixel.
    if (!reason) {
        EXPECT_EQ(decoder.placement().natural, (PixelSize { 1, 1 }));
    }
}

// Origins on 40 x 30. Small: (40 − 9) / 2 = 15 and (30 − 5) / 2 = 12, the halves rounded down.
// Wide shrunk by 0.5 to 40 x 10 sits at (0, 10). At natural size it sits at ((40 − 80) / 2, (30 −
// 20) / 2) = (−20, 5), partly off screen.
TEST_F(WicPictureDecoderTest, PlacesThePictureAsTheFitRuleSays)
{
    writeBmp(folder / "small.bmp", 9, 5);
    writeBmp(folder / "wide.bmp", 80, 20);
    struct Case {
        const char* name;
        FitMode fit;
        PixelSize scaled;
        Point origin;
    };
    // On a screen of 40 x 30 pixels.
    const Case cases[] = {
        // The odd pixel of the margins goes right and down.
        { "small.bmp", FitMode::ShrinkLargerThanScreen, { 9, 5 }, { 15, 12 } },
        { "small.bmp", FitMode::NaturalSize, { 9, 5 }, { 15, 12 } },
        { "wide.bmp", FitMode::ShrinkLargerThanScreen, { 40, 10 }, { 0, 10 } },
        { "wide.bmp", FitMode::NaturalSize, { 80, 20 }, { -20, 5 } },
    };
    for (const Case& c : cases) {
        WicPictureDecoder decoder({ 40, 30 }, c.fit, 0x000000);
        ASSERT_EQ(decoder.decode(pathOf(c.name)), std::nullopt) << c.name;
        EXPECT_EQ(decoder.placement().scaled, c.scaled) << c.name;
        EXPECT_EQ(decoder.placement().origin, c.origin) << c.name;
        // The buffer holds only the scaled picture, not the screen: 40 × 10 = 400 for the shrunk
        // wide one.
        EXPECT_EQ(decoder.pixels().size(), static_cast<std::size_t>(c.scaled.pixels())) << c.name;
    }
}

TEST_F(WicPictureDecoderTest, KeepsEveryPixelOfAPictureShownAtItsSize)
{
    writeBmp(folder / "small.bmp", 9, 5);
    WicPictureDecoder decoder({ 40, 30 }, FitMode::ShrinkLargerThanScreen, 0x000000);
    ASSERT_EQ(decoder.decode(pathOf("small.bmp")), std::nullopt);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Opaque ARGB with red 200, green x and blue y, stored row by row from the top. Index
            // y × 9 + x holds pixel (x, y).
            const std::uint32_t expected = 0xFF000000u | 200u << 16
                | static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y);
            EXPECT_EQ(decoder.pixels()[static_cast<std::size_t>(y) * 9 + x], expected)
                << x << "," << y;
        }
    }
}

TEST_F(WicPictureDecoderTest, SaysWhyAFileIsNoPicture)
{
    // A missing file, one that is text, and one of zero bytes must each get a reason that is not
    // empty.
    std::ofstream(folder / "text.jpg", std::ios::binary) << "this is text";
    std::ofstream(folder / "empty.png", std::ios::binary);
    WicPictureDecoder decoder({ 40, 30 }, FitMode::ShrinkLargerThanScreen, 0x000000);
    for (const char* name : { "missing.jpg", "text.jpg", "empty.png" }) {
        const std::optional<std::string> reason = decoder.decode(pathOf(name));
        ASSERT_TRUE(reason.has_value()) << name;
        EXPECT_FALSE(reason->empty()) << name;
    }
}

TEST_F(WicPictureDecoderTest, PlacesAPictureInMemoryAsAFile)
{
    // Every pixel different, as the built-in picture's nearly are.
    const auto pattern = [](PixelSize size) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(x) << 8
                    | static_cast<std::uint32_t>(y));
        return pixels;
    };
    WicPictureDecoder decoder({ 40, 30 }, FitMode::ShrinkLargerThanScreen, 0x000000);
    const std::vector<std::uint32_t> small = pattern({ 9, 5 });
    // 9 x 5 fits the screen, so the pixels come back unchanged and are centred as a file's would
    // be.
    ASSERT_EQ(decoder.readPixels({ 9, 5 }, small), std::nullopt);
    EXPECT_EQ(decoder.placement().origin, (Point { 15, 12 }));
    EXPECT_EQ(decoder.pixels(), small);

    // Larger than the screen: shrunk to fit, as a file would be.
    ASSERT_EQ(decoder.readPixels({ 80, 20 }, pattern({ 80, 20 })), std::nullopt);
    EXPECT_EQ(decoder.placement().scaled, (PixelSize { 40, 10 }));
    EXPECT_EQ(decoder.pixels().size(), 400u);

    // 16 pixels for a declared 9 x 5 (45 pixels) must be refused with a reason.
    EXPECT_TRUE(decoder.readPixels({ 9, 5 }, pattern({ 4, 4 })).has_value());
}
