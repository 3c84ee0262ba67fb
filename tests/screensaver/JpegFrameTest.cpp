#include "screensaver/JpegFrame.h"

#include <gtest/gtest.h>
#include <vector>

namespace canvasfall {
namespace {

using Bytes = std::vector<unsigned char>;
using Status = JpegFrame::Status;

void append(Bytes& bytes, std::initializer_list<int> values)
{
    for (const int value : values)
        bytes.push_back(static_cast<unsigned char>(value));
}

void appendSegment(Bytes& bytes, int marker, const Bytes& body)
{
    const auto length = static_cast<int>(body.size() + 2);
    append(bytes, { 0xff, marker, length >> 8, length & 0xff });
    bytes.insert(bytes.end(), body.begin(), body.end());
}

// The start of a JPEG file up to its first scan: a JFIF segment, a frame of the given marker and
// size whose components have the given sampling factors, and a scan of scanComponents.
Bytes jpegStart(
    int frameMarker, int width, int height, std::vector<int> sampling, int scanComponents)
{
    Bytes bytes;
    append(bytes, { 0xff, 0xd8 });
    appendSegment(bytes, 0xe0, { 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0 });
    Bytes frame { 8, static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height),
        static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width),
        static_cast<unsigned char>(sampling.size()) };
    for (std::size_t i = 0; i < sampling.size(); ++i)
        append(frame, { static_cast<int>(i + 1), sampling[i], 0 });
    appendSegment(bytes, frameMarker, frame);
    Bytes scan { static_cast<unsigned char>(scanComponents) };
    for (int i = 0; i < scanComponents; ++i)
        append(scan, { i + 1, 0 });
    append(scan, { 0, 63, 0 });
    appendSegment(bytes, 0xda, scan);
    return bytes;
}

TEST(JpegFrame, ToldWhichPicturesNeedTheirWholeCoefficients)
{
    const std::vector<int> yuv420 { 0x22, 0x11, 0x11 };
    const struct {
        const char* name;
        Bytes start;
        bool whole;
        std::int64_t bytes; // what libjpeg allocates, rows aside; 0 when decoded row by row
    } cases[] = {
        { "baseline", jpegStart(0xc0, 60000, 60000, yuv420, 3), false, 0 },
        { "extended", jpegStart(0xc1, 640, 480, yuv420, 3), false, 0 },
        // 7500 x 7500 blocks of luminance and 3750 x 3750 of each chrominance, 128 bytes each.
        { "progressive", jpegStart(0xc2, 60000, 60000, yuv420, 1), true,
            (7500LL * 7500 + 2 * 3750LL * 3750) * 128 },
        { "arithmetic", jpegStart(0xc9, 16, 16, { 0x11 }, 1), true, 4 * 128 },
        { "arithmetic progressive", jpegStart(0xca, 16, 16, { 0x11 }, 1), true, 4 * 128 },
        // Each component in a scan of its own: libjpeg keeps them all until the last scan.
        { "baseline in separate scans", jpegStart(0xc0, 20000, 20000, { 0x11, 0x11, 0x11 }, 1),
            true, 3 * 2500LL * 2500 * 128 },
        // 2 x 2 luminance over a width of 17: 3 blocks rounded up to 4, as libjpeg pads.
        { "padded to the sampling", jpegStart(0xc2, 17, 17, { 0x22, 0x11, 0x11 }, 1), true,
            (4 * 4 + 2 * 2 * 2) * 128 },
    };
    for (const auto& c : cases) {
        const JpegFrame frame = JpegFrame::read(c.start);
        ASSERT_EQ(frame.status(), Status::Read) << c.name;
        EXPECT_EQ(frame.needsWholeCoefficients(), c.whole) << c.name;
        if (c.whole)
            EXPECT_EQ(frame.decoderBytes(), c.bytes) << c.name;
        else
            EXPECT_LT(frame.decoderBytes(), 64LL << 20) << c.name;
    }
    const JpegFrame frame = JpegFrame::read(jpegStart(0xc2, 3000, 2000, yuv420, 1));
    EXPECT_EQ(frame.width(), 3000);
    EXPECT_EQ(frame.height(), 2000);
    EXPECT_EQ(frame.components().size(), 3U);
}

TEST(JpegFrame, AsksForMoreOfTheFileOrGivesUp)
{
    const Bytes whole = jpegStart(0xc2, 640, 480, { 0x11 }, 1);
    // Cut anywhere before the scan's end, the start asks for more and never for less than it has.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const JpegFrame frame = JpegFrame::read(std::span(whole.data(), length));
        ASSERT_EQ(frame.status(), Status::NeedMoreBytes) << length;
        EXPECT_GT(frame.bytesWanted(), length);
        EXPECT_LE(frame.bytesWanted(), whole.size() + 1);
    }

    Bytes twoFrames = jpegStart(0xc0, 16, 16, { 0x11 }, 1);
    twoFrames.resize(twoFrames.size() - 10); // the scan left out
    const Bytes again = jpegStart(0xc2, 16, 16, { 0x11 }, 1);
    twoFrames.insert(twoFrames.end(), again.begin() + 2, again.end());
    const struct {
        const char* name;
        Bytes start;
    } unreadable[] = {
        { "a PNG", { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' } },
        { "no height", jpegStart(0xc2, 640, 0, { 0x11 }, 1) },
        { "sampling of 0", jpegStart(0xc2, 640, 480, { 0x01 }, 1) },
        { "sampling of 5", jpegStart(0xc2, 640, 480, { 0x51 }, 1) },
        { "a scan before its frame", { 0xff, 0xd8, 0xff, 0xda, 0, 8, 1, 1, 0, 0, 63, 0 } },
        { "the end before a frame", { 0xff, 0xd8, 0xff, 0xd9 } },
        { "a segment too short for its length", { 0xff, 0xd8, 0xff, 0xe0, 0, 1 } },
        { "two frames", twoFrames },
    };
    for (const auto& c : unreadable)
        EXPECT_EQ(JpegFrame::read(c.start).status(), Status::Unreadable) << c.name;
}

} // namespace
} // namespace canvasfall
