// The header of a JPEG as the picture reader judges it before decoding, on any bytes: it must
// never read outside them, a frame it reads must declare a size libjpeg could decode, and a
// frame read from the whole file must be read the same from any start that holds it, or ask for
// more than that start has: the reader peeks at a growing start of the file.

#include "screensaver/JpegFrame.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

using canvasfall::JpegFrame;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const unsigned char> bytes(data, size);
    const JpegFrame whole = JpegFrame::read(bytes);
    if (whole.status() == JpegFrame::Status::NeedMoreBytes && whole.bytesWanted() <= size)
        fail("asks for more bytes than it was given, but no more than it had");
    if (whole.status() != JpegFrame::Status::Read)
        return 0;
    if (whole.width() <= 0 || whole.height() <= 0 || whole.width() > 65535
        || whole.height() > 65535)
        fail("a frame read with a size no JPEG can have");
    if (whole.components().empty())
        fail("a frame read without components");
    if (whole.decoderBytes() <= 0)
        fail("a frame read that takes no memory to decode");

    for (const std::size_t cut : { size / 4, size / 2, size - 1 }) {
        const JpegFrame start = JpegFrame::read(bytes.first(cut));
        if (start.status() == JpegFrame::Status::NeedMoreBytes) {
            if (start.bytesWanted() <= cut)
                fail("a start of the file asks for no more than it has");
            continue;
        }
        if (start.status() != JpegFrame::Status::Read || start.width() != whole.width()
            || start.height() != whole.height()
            || start.needsWholeCoefficients() != whole.needsWholeCoefficients()
            || start.decoderBytes() != whole.decoderBytes())
            fail("a start of the file reads another frame than the whole file");
    }
    return 0;
}
