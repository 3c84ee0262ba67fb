#include "PulseSoundOutput.h"

#include "PulseSimpleLibrary.h"

#include <cstdint>

namespace canvasfall {

std::unique_ptr<PulseSoundOutput> PulseSoundOutput::open(
    int sampleRate, int blockFrames, int bufferFrames, std::string& problem)
{
    const PulseSimpleLibrary& library = PulseSimpleLibrary::load();
    if (!library.loaded()) {
        problem = library.problem();
        return nullptr;
    }
    const pa_sample_spec format { PA_SAMPLE_FLOAT32NE, std::uint32_t(sampleRate), 2 };
    constexpr std::uint32_t FrameBytes = 2 * sizeof(float);
    constexpr std::uint32_t ServerChooses = std::uint32_t(-1);
    // The server asks for more only when a whole block has room (minreq), and starts playing
    // again after a pause as soon as one block is there (prebuf): a song starts within one block
    // of rendering, not after the whole buffer has filled.
    const pa_buffer_attr buffer {
        ServerChooses, // maxlength
        std::uint32_t(bufferFrames) * FrameBytes, // tlength
        std::uint32_t(blockFrames) * FrameBytes, // prebuf
        std::uint32_t(blockFrames) * FrameBytes, // minreq
        ServerChooses, // fragsize: for recording only
    };
    int error = 0;
    pa_simple* stream = library.pa_simple_new(nullptr, "Canvasfall", PA_STREAM_PLAYBACK, nullptr,
        "Music", &format, nullptr, &buffer, &error);
    if (!stream) {
        problem
            = std::string("the sound server did not answer (") + library.pa_strerror(error) + ")";
        return nullptr;
    }
    return std::unique_ptr<PulseSoundOutput>(new PulseSoundOutput(library, stream));
}

PulseSoundOutput::PulseSoundOutput(const PulseSimpleLibrary& library, pa_simple* stream)
    : m_library(library)
    , m_stream(stream)
{
}

PulseSoundOutput::~PulseSoundOutput()
{
    m_library.pa_simple_free(m_stream);
}

bool PulseSoundOutput::write(std::span<const float> interleavedFrames)
{
    int error = 0;
    if (m_library.pa_simple_write(
            m_stream, interleavedFrames.data(), interleavedFrames.size_bytes(), &error)
        == 0)
        return true;
    m_problem = std::string("the sound server stopped taking sound (")
        + m_library.pa_strerror(error) + ")";
    return false;
}

void PulseSoundOutput::flush()
{
    int error = 0;
    m_library.pa_simple_flush(m_stream, &error);
}

std::chrono::microseconds PulseSoundOutput::queuedDuration()
{
    int error = 0;
    const pa_usec_t latency = m_library.pa_simple_get_latency(m_stream, &error);
    if (latency == pa_usec_t(-1))
        return {};
    return std::chrono::microseconds(latency);
}

} // namespace canvasfall
