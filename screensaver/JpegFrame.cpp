#include "JpegFrame.h"

#include <algorithm>

namespace canvasfall {

namespace {

constexpr unsigned char StartOfImage = 0xd8;
constexpr unsigned char EndOfImage = 0xd9;
constexpr unsigned char StartOfScan = 0xda;
constexpr int BlockSide = 8;
// A block of 64 coefficients of two bytes each.
constexpr std::int64_t BytesPerBlock = 128;
// libjpeg's row-by-row decoding keeps, for each component, a row of blocks for each of its
// vertical samples and the rows of samples around it: some 64 bytes per column is generous.
constexpr std::int64_t RowBytesPerColumn = 64;

// The markers that start a frame: SOF0 to SOF15 but DHT (c4), JPG (c8) and DAC (cc).
bool startsFrame(unsigned char marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool standsAlone(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

std::int64_t roundedUp(std::int64_t value, std::int64_t step)
{
    return (value + step - 1) / step * step;
}

std::int64_t ceilingQuotient(std::int64_t a, std::int64_t b)
{
    return (a + b - 1) / b;
}

} // namespace

JpegFrame JpegFrame::read(std::span<const unsigned char> start)
{
    const std::size_t size = start.size();
    const auto needMore = [](std::size_t upTo) {
        JpegFrame more;
        more.m_status = Status::NeedMoreBytes;
        more.m_bytesWanted = upTo;
        return more;
    };
    const auto twoBytes = [&](std::size_t at) { return (start[at] << 8) | start[at + 1]; };
    if (size < 2)
        return needMore(2);
    if (start[0] != 0xff || start[1] != StartOfImage)
        return {};

    JpegFrame frame;
    bool frameRead = false;
    std::size_t at = 2;
    for (;;) {
        // libjpeg passes over bytes between segments that are not a marker, and over fill bytes.
        while (at < size && start[at] != 0xff)
            ++at;
        while (at < size && start[at] == 0xff)
            ++at;
        if (at >= size)
            return needMore(size + 1);
        const unsigned char marker = start[at++];
        if (marker == 0 || standsAlone(marker))
            continue;
        if (marker == StartOfImage || marker == EndOfImage)
            return {};
        if (at + 2 > size)
            return needMore(at + 2);
        const std::size_t length = twoBytes(at);
        if (length < 2)
            return {};
        if (at + length > size)
            return needMore(at + length);
        const std::span<const unsigned char> segment = start.subspan(at + 2, length - 2);
        at += length;

        if (startsFrame(marker)) {
            // A second frame before the first scan is refused by libjpeg.
            if (frameRead || segment.size() < 6)
                return {};
            JpegFrame read;
            read.m_height = (segment[1] << 8) | segment[2];
            read.m_width = (segment[3] << 8) | segment[4];
            const std::size_t count = segment[5];
            // A height of 0 is given later by a DNL marker, which libjpeg does not read.
            if (read.m_width == 0 || read.m_height == 0 || count == 0
                || segment.size() < 6 + 3 * count)
                return {};
            for (std::size_t i = 0; i < count; ++i) {
                const unsigned char sampling = segment[6 + 3 * i + 1];
                const Component component { sampling >> 4, sampling & 0x0f };
                if (component.horizontalSampling < 1 || component.horizontalSampling > 4
                    || component.verticalSampling < 1 || component.verticalSampling > 4)
                    return {};
                read.m_components.push_back(component);
            }
            // Only a sequential Huffman-coded frame (SOF0, SOF1) is decoded row by row; the first
            // scan decides whether its components come together.
            read.m_wholeCoefficients = marker != 0xc0 && marker != 0xc1;
            frame = std::move(read);
            frameRead = true;
        } else if (marker == StartOfScan) {
            if (!frameRead || segment.empty())
                return {};
            if (segment[0] < frame.m_components.size())
                frame.m_wholeCoefficients = true;
            frame.m_status = Status::Read;
            return frame;
        }
    }
}

std::int64_t JpegFrame::decoderBytes() const
{
    int maxHorizontal = 1;
    int maxVertical = 1;
    for (const Component& component : m_components) {
        maxHorizontal = std::max(maxHorizontal, component.horizontalSampling);
        maxVertical = std::max(maxVertical, component.verticalSampling);
    }
    std::int64_t bytes = 0;
    for (const Component& component : m_components) {
        // As libjpeg sizes each component's array of blocks.
        const std::int64_t columns = ceilingQuotient(
            std::int64_t { m_width } * component.horizontalSampling, maxHorizontal * BlockSide);
        const std::int64_t rows = ceilingQuotient(
            std::int64_t { m_height } * component.verticalSampling, maxVertical * BlockSide);
        if (m_wholeCoefficients) {
            bytes += roundedUp(columns, component.horizontalSampling)
                * roundedUp(rows, component.verticalSampling) * BytesPerBlock;
        } else {
            bytes += columns * BlockSide * RowBytesPerColumn;
        }
    }
    return bytes;
}

} // namespace canvasfall
