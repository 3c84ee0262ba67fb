#pragma once

#include "SoundOutput.h"

#include <memory>
#include <string>

struct pa_simple;

namespace canvasfall {

class PulseSimpleLibrary;

// Sound through the desktop's sound server (PulseAudio, or PipeWire through its PulseAudio
// service) with a buffer far larger than a sound device's period: the server asks for more only
// once a block has been played, so neither it nor the music thread wakes more than a few times a
// second.
class PulseSoundOutput final : public SoundOutput {
public:
    // A stream of float stereo at sampleRate that holds up to bufferFrames and asks for more in
    // blocks of blockFrames; null when no server answers, with the reason in problem.
    static std::unique_ptr<PulseSoundOutput> open(
        int sampleRate, int blockFrames, int bufferFrames, std::string& problem);

    ~PulseSoundOutput() override;
    PulseSoundOutput(const PulseSoundOutput&) = delete;
    PulseSoundOutput& operator=(const PulseSoundOutput&) = delete;

    bool write(std::span<const float> interleavedFrames) override;
    void flush() override;
    std::chrono::microseconds queuedDuration() override;
    std::string problem() const override { return m_problem; }

private:
    PulseSoundOutput(const PulseSimpleLibrary& library, pa_simple* stream);

    const PulseSimpleLibrary& m_library;
    pa_simple* m_stream;
    std::string m_problem;
};

} // namespace canvasfall
