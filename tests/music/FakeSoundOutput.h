#pragma once

#include "platform/qt/music/FluidSynthMidiPlayer.h"
#include "platform/qt/music/SoundOutput.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace canvasfall {

// A sound output that plays in real time to nowhere, as a sound server would, and keeps for the
// test every block it was given and where the flushes fell among them.
class FakeSoundOutput final : public SoundOutput {
public:
    // What the output received, shared with the test, which outlives the player's output.
    struct Received {
        std::mutex mutex;
        std::vector<std::vector<float>> blocks; // interleaved stereo
        std::vector<std::size_t> flushes; // how many blocks had come before each flush
        int blocksBeforeLoss = -1; // the write after this many fails; -1: never
        std::chrono::steady_clock::time_point queuedUntil; // when what it holds has played

        // How much of what it was given has not been heard yet.
        std::chrono::steady_clock::duration queued()
        {
            std::lock_guard lock(mutex);
            const auto now = std::chrono::steady_clock::now();
            return std::max(queuedUntil, now) - now;
        }

        float peak(std::size_t block)
        {
            std::lock_guard lock(mutex);
            float result = 0.0f;
            for (float sample : blocks.at(block))
                result = std::max(result, std::fabs(sample));
            return result;
        }
        std::size_t blockCount()
        {
            std::lock_guard lock(mutex);
            return blocks.size();
        }
        std::size_t flushCount()
        {
            std::lock_guard lock(mutex);
            return flushes.size();
        }
    };

    explicit FakeSoundOutput(std::shared_ptr<Received> received)
        : m_received(std::move(received))
    {
    }

    // For the player: opens a new output onto received.
    static FluidSynthMidiPlayer::SoundOutputOpener opener(std::shared_ptr<Received> received)
    {
        return [received](std::string&) { return std::make_unique<FakeSoundOutput>(received); };
    }

    bool write(std::span<const float> frames) override
    {
        std::lock_guard lock(m_received->mutex);
        if (m_received->blocksBeforeLoss >= 0
            && m_received->blocks.size() >= std::size_t(m_received->blocksBeforeLoss))
            return false;
        m_received->blocks.emplace_back(frames.begin(), frames.end());
        const auto now = std::chrono::steady_clock::now();
        m_received->queuedUntil = std::max(m_received->queuedUntil, now)
            + std::chrono::microseconds(
                std::int64_t(frames.size() / 2) * 1000000 / FluidSynthMidiPlayer::SampleRate);
        return true;
    }

    void flush() override
    {
        std::lock_guard lock(m_received->mutex);
        m_received->flushes.push_back(m_received->blocks.size());
        m_received->queuedUntil = std::chrono::steady_clock::now();
    }

    std::chrono::microseconds queuedDuration() override
    {
        std::lock_guard lock(m_received->mutex);
        const auto now = std::chrono::steady_clock::now();
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::max(m_received->queuedUntil, now) - now);
    }

    std::string problem() const override { return "the fake device was unplugged"; }

private:
    std::shared_ptr<Received> m_received;
};

} // namespace canvasfall
