#pragma once

#include <chrono>
#include <span>
#include <string>

namespace canvasfall {

// Where the player's rendered sound goes: a stream of interleaved stereo frames at the player's
// sample rate, queued well ahead of what is heard, so that the music thread and the sound server
// wake a few times a second instead of at every small period. Called from the music thread only.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Queues frames (left, right, left, right...). False when the output is lost for good;
    // problem() then says why.
    virtual bool write(std::span<const float> interleavedFrames) = 0;

    // Drops whatever is queued and not yet heard, so that a stopped or skipped song goes quiet at
    // once instead of after the whole buffer.
    virtual void flush() = 0;

    // How long until a frame written now would be heard: what is queued plus the device's own
    // delay.
    virtual std::chrono::microseconds queuedDuration() = 0;

    // Why the output was lost, with the system's reason.
    virtual std::string problem() const = 0;
};

} // namespace canvasfall
