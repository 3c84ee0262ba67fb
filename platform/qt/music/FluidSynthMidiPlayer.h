#pragma once

#include "SoundOutput.h"
#include "music/MidiPlayer.h"

#include <QSet>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace canvasfall {

// A MidiPlayer on the FluidSynth software synthesizer. Nothing is loaded until the first song is
// asked for: a worker thread then loads the synthesizer's library and the SoundFont and opens the
// sound device, so neither the constructor nor PlayFile ever waits for them. Without a sound
// device, or without the library, nothing is rendered: each song is timed by its length from the
// file, so IsPlaying still follows it to its end. With the sound server, the worker renders ahead
// into a large buffer and drops what is queued when a song is stopped or replaced.
class FluidSynthMidiPlayer final : public MidiPlayer {
public:
    enum class Output {
        SoundDevice, // the sound server (PulseAudio or PipeWire), else ALSA; as Timed when neither
                     // opens
        Timed, // nothing rendered: each song lasts its length from the file
        Silent, // rendered in real time to nowhere, to exercise the synthesizer without a device
    };

    static constexpr int SampleRate = 44100;

    // The synthesizer's shared library, as the dynamic loader finds it.
    static constexpr const char* DefaultSynthesizerLibrary = "libfluidsynth.so.3";

    // soundFonts: tried in order until one loads. synthesizerLibrary: loaded by the worker when
    // the first song is asked for; when it cannot be loaded, songs are timed as without a sound
    // device.
    explicit FluidSynthMidiPlayer(QStringList soundFonts, Output output = Output::SoundDevice,
        std::string synthesizerLibrary = DefaultSynthesizerLibrary);
    ~FluidSynthMidiPlayer() override;

    // Opens the output the worker renders into; null with the reason in problem when there is
    // none. Called on the worker's thread, once.
    using SoundOutputOpener = std::function<std::unique_ptr<SoundOutput>(std::string& problem)>;

    // Songs sound through the output that openOutput opens instead of the system's sound
    // device; when it opens none, they are timed as without a device.
    FluidSynthMidiPlayer(QStringList soundFonts, SoundOutputOpener openOutput);

    FluidSynthMidiPlayer(const FluidSynthMidiPlayer&) = delete;
    FluidSynthMidiPlayer& operator=(const FluidSynthMidiPlayer&) = delete;

    void PlayFile(const std::string& path) override;
    void PlayFile(const QString& path);
    void StopPlaying() override;
    bool IsPlaying() override;
    std::string silenceReason() override;

    // How many blocks of sound have been rendered: none without a sound device.
    std::int64_t renderedBlocks() const;

    // When the song last asked for first made a sound (the epoch until it has): for measuring
    // how long a song takes to start.
    std::chrono::steady_clock::time_point firstSoundAt();

    // The whole song rendered at once with the player's own synthesizer settings, without any
    // sound device: interleaved stereo samples at SampleRate, up to its real end. With
    // stopAtFrame, the song is silenced there as StopPlaying does and one more second follows.
    // Empty when no SoundFont loads or the song cannot be read.
    static std::vector<float> renderOffline(const QString& songPath, const QStringList& soundFonts,
        std::optional<int> stopAtFrame = std::nullopt);

private:
    class Engine;
    std::unique_ptr<Engine> d;
    QSet<QString> m_reportedSongs; // bad songs already named on stderr
};

} // namespace canvasfall
