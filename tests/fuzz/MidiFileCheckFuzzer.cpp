// The song check on any bytes: it must not fault or read outside them, and a refusal always
// carries its reason.

#include "platform/qt/music/MidiFileCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto problem = canvasfall::midiDataProblem(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (problem && problem->isEmpty())
        std::abort();
    return 0;
}
