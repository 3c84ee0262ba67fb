// The song length on any bytes: it must not fault, overflow or read outside them (the sanitizers
// and libFuzzer's time limit catch that), and no song lasts less than nothing.

#include "platform/qt/music/MidiSongLength.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto length = canvasfall::midiSongLength(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (length.count() < 0)
        std::abort();
    return 0;
}
