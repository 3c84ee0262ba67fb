#include "FluidSynthMidiPlayer.h"

#include "FluidSynthLibrary.h"
#include "MidiFileCheck.h"
#include "MidiSongLength.h"
#include "PulseSoundOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>
#include <utility>

#ifdef CANVASFALL_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace canvasfall {

// The library's file name carries the major version of its interface, which must be the one of
// the header the function types come from.
static_assert(FLUIDSYNTH_VERSION_MAJOR == 2,
    "FluidSynth 2 is libfluidsynth.so.3: DefaultSynthesizerLibrary must follow the header");

namespace {

// One render call. Rendering a demo song offline cost 1.80 % of a core in 64-frame blocks,
// 1.35-1.43 % in 512-frame ones and 1.31 % in 2048-frame ones. It is also the period of a sound
// device that FluidSynth's own driver feeds (ALSA without a sound server), whose thread so wakes
// 21.5 times a second; four periods make a buffer of 186 ms there, so a song stopped by key goes
// quiet within a fifth of a second.
constexpr int BlockFrames = 2048;
constexpr int DevicePeriods = 4;

// Through the sound server, the music thread renders ahead by itself and hands over a block of
// 372 ms at a time into a buffer of 1.5 s. Playing a demo song, it then woke 5 times a second and
// the sound server's client thread 11 times (PipeWire's longest period sets that), where
// FluidSynth's own driver woke them 48 and 117 times with 2048-frame periods, and still 24 and 54
// times with 8192-frame ones. A stopped or skipped song does not wait for the buffer to play out:
// what is queued is dropped at once.
constexpr int StreamBlockFrames = 8 * BlockFrames;
constexpr int StreamBufferBlocks = 4;
constexpr auto StreamBlockDuration = std::chrono::microseconds(
    std::int64_t(StreamBlockFrames) * 1000000 / FluidSynthMidiPlayer::SampleRate);
constexpr auto StreamBufferDuration = StreamBufferBlocks * StreamBlockDuration;
// A server tells how much it holds only roughly between its timing reports: a block goes in when
// the room for it is this close, instead of a second wake-up a few milliseconds later. The
// stream's buffer has a block of room to spare for it.
constexpr auto StreamSlack = std::chrono::milliseconds(25);

// After the last note of a song, a tail this quiet for this long counts as the end, even while
// some voice of a large SoundFont is still fading out below hearing.
constexpr float InaudiblePeak = 1.0e-4f; // -80 dB
constexpr int InaudibleTailFrames = FluidSynthMidiPlayer::SampleRate / 2;

// The silent renderer falls behind when the machine is starved; after this much it stops trying
// to catch up, so it never renders a burst of blocks at once.
constexpr std::chrono::milliseconds MaximumLag { 200 };
constexpr auto BlockDuration = std::chrono::duration_cast<std::chrono::nanoseconds>(
    std::chrono::duration<double>(double(BlockFrames) / FluidSynthMidiPlayer::SampleRate));

// A song that never ends by itself is cut here when rendered offline.
constexpr int OfflineLimitFrames = FluidSynthMidiPlayer::SampleRate * 60 * 30;

// FluidSynth prints its errors straight to stderr; we keep the last one of each thread so the
// one line we print can carry the reason.
thread_local std::string lastSynthesizerMessage;

void keepSynthesizerMessage(int level, const char* message, void*)
{
    if (level <= FLUID_WARN && message)
        lastSynthesizerMessage = message;
}

// The synthesizer's library, with its messages routed to keepSynthesizerMessage once it loads.
const FluidSynthLibrary& loadSynthesizerLibrary(const std::string& fileName)
{
    const FluidSynthLibrary& library = FluidSynthLibrary::load(fileName);
    if (library.loaded()) {
        static std::once_flag once;
        std::call_once(once, [&library] {
            for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
                library.fluid_set_log_function(level, keepSynthesizerMessage, nullptr);
        });
    }
    return library;
}

QString takeSynthesizerMessage()
{
    QString message = QString::fromStdString(lastSynthesizerMessage).trimmed();
    lastSynthesizerMessage.clear();
    return message;
}

// SoundFonts (and the DLS files the synthesizer also reads) are RIFF files. Anything else would
// only make the loaders print their complaints.
bool isRiffFile(const QString& path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && file.read(4) == "RIFF";
}

#ifdef CANVASFALL_HAVE_ALSA
// ALSA prints a screenful of configuration errors when there is no sound card at all.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...)
{
}
#endif

// One synthesizer with at most one song. It does no locking: the engine calls it under one mutex,
// because FluidSynth's player is not safe against being deleted while the synthesizer renders.
class Synthesizer {
public:
    explicit Synthesizer(const FluidSynthLibrary& library)
        : m_library(library)
    {
    }
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    ~Synthesizer()
    {
        if (m_song)
            m_library.delete_fluid_player(m_song);
        if (m_synth)
            m_library.delete_fluid_synth(m_synth);
        if (m_settings)
            m_library.delete_fluid_settings(m_settings);
    }

    // Creates the settings, which a sound device can be opened with before the synthesizer
    // exists. Returns what went wrong, or an empty text.
    QString configure()
    {
        m_settings = m_library.new_fluid_settings();
        if (!m_settings)
            return QStringLiteral("the synthesizer's settings could not be created");
        m_library.fluid_settings_setnum(
            m_settings, "synth.sample-rate", FluidSynthMidiPlayer::SampleRate);
        m_library.fluid_settings_setint(m_settings, "audio.period-size", BlockFrames);
        m_library.fluid_settings_setint(m_settings, "audio.periods", DevicePeriods);
        // A screensaver has no business pinning a large SoundFont into RAM.
        m_library.fluid_settings_setint(m_settings, "synth.lock-memory", 0);
        // Samples load when a song first needs them: a full General MIDI font otherwise costs
        // over a hundred megabytes for the few instruments a song uses.
        m_library.fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
        return {};
    }

    // Creates the configured synthesizer with the first of soundFonts that loads. Returns what
    // went wrong, or an empty text.
    QString open(const QStringList& soundFonts)
    {
        m_synth = m_library.new_fluid_synth(m_settings);
        if (!m_synth)
            return QStringLiteral("the synthesizer could not be created (%1)")
                .arg(takeSynthesizerMessage());

        QStringList tried;
        for (const QString& font : soundFonts) {
            if (font.isEmpty())
                continue;
            if (isRiffFile(font)
                && m_library.fluid_synth_sfload(m_synth, QFile::encodeName(font).constData(), 1)
                    != FLUID_FAILED) {
                if (!tried.isEmpty())
                    qWarning("Canvasfall: SoundFont %s could not be loaded; using %s.",
                        qPrintable(tried.join(QStringLiteral(", "))), qPrintable(font));
                return {};
            }
            tried << font;
        }
        return QStringLiteral("no SoundFont could be loaded (tried %1)")
            .arg(tried.isEmpty() ? QStringLiteral("none") : tried.join(QStringLiteral(", ")));
    }

    fluid_settings_t* settings() const { return m_settings; }

    // song: the bytes of a Standard MIDI File, which the synthesizer copies.
    bool startSong(const QByteArray& song)
    {
        silence();
        m_song = m_library.new_fluid_player(m_synth);
        if (m_song
            && m_library.fluid_player_add_mem(m_song, song.constData(), std::size_t(song.size()))
                == FLUID_OK
            && m_library.fluid_player_play(m_song) == FLUID_OK)
            return true;
        silence();
        return false;
    }

    // Stops the song and every voice at once. The reset comes first: it releases held pedals and
    // notes that the sound-off afterwards then cuts; in the other order a held note survived.
    void silence()
    {
        if (m_song) {
            m_library.delete_fluid_player(m_song);
            m_song = nullptr;
        }
        m_library.fluid_synth_system_reset(m_synth);
        m_library.fluid_synth_all_sounds_off(m_synth, -1);
        m_quietFrames = 0;
    }

    enum class BlockOutcome { Idle, Sounding, SongEnded };
    struct Block {
        BlockOutcome outcome;
        float peak;
    };

    // Adds one block of sound to left and right (which hold silence or earlier sound).
    Block render(int frames, float* left, float* right)
    {
        // A sound device asks for sound from the moment it opens, before the synthesizer does.
        if (!m_synth)
            return { BlockOutcome::Idle, 0.0f };
        if (!m_song && m_library.fluid_synth_get_active_voice_count(m_synth) == 0)
            return { BlockOutcome::Idle, 0.0f };
        // The sound devices give no separate effect buffers: reverb and chorus go into the
        // dry pair, or they would be lost.
        float* effects[4] = { left, right, left, right };
        float* dry[2] = { left, right };
        m_library.fluid_synth_process(m_synth, frames, 4, effects, 2, dry);

        float peak = 0.0f;
        for (int i = 0; i < frames; ++i)
            peak = std::max({ peak, std::fabs(left[i]), std::fabs(right[i]) });
        if (!m_song || !songEventsDone()) {
            m_quietFrames = 0;
            return { BlockOutcome::Sounding, peak };
        }
        m_quietFrames = peak < InaudiblePeak ? m_quietFrames + frames : 0;
        if (m_library.fluid_synth_get_active_voice_count(m_synth) == 0
            || m_quietFrames >= InaudibleTailFrames) {
            silence();
            return { BlockOutcome::SongEnded, peak };
        }
        return { BlockOutcome::Sounding, peak };
    }

private:
    // FluidSynth's player keeps reporting a song as playing for seconds after its last event; it
    // has really finished once every track is past its last tick.
    bool songEventsDone() const
    {
        if (m_library.fluid_player_get_status(m_song) != FLUID_PLAYER_PLAYING)
            return true;
        const int total = m_library.fluid_player_get_total_ticks(m_song);
        return total > 0 && m_library.fluid_player_get_current_tick(m_song) >= total;
    }

    const FluidSynthLibrary& m_library;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_song = nullptr;
    int m_quietFrames = 0;
};

} // namespace

// Requests travel from the caller's thread to one worker thread, which owns the synthesizer and
// the sound device. Lock order: m_render may be held while taking nothing else; m_control is
// never held while taking m_render.
class FluidSynthMidiPlayer::Engine {
public:
    Engine(QStringList soundFonts, Output output, std::string synthesizerLibrary,
        SoundOutputOpener openOutput)
        : m_soundFonts(std::move(soundFonts))
        , m_output(output)
        , m_synthesizerLibrary(std::move(synthesizerLibrary))
        , m_openOutput(std::move(openOutput))
    {
    }

    ~Engine()
    {
        {
            std::lock_guard lock(m_control);
            m_quit = true;
        }
        m_wake.notify_all();
        if (m_worker.joinable())
            m_worker.join();
    }

    // song: the bytes of a song, or empty for silence; length: how long it plays.
    void post(QByteArray song, std::chrono::nanoseconds length = {})
    {
        std::lock_guard lock(m_control);
        ++m_latestGeneration;
        m_latestIsSong = !song.isEmpty() && !m_unavailable;
        if (m_unavailable)
            return;
        if (!m_worker.joinable()) {
            if (song.isEmpty())
                return;
            m_worker = std::thread(&Engine::run, this);
        }
        m_pending = Request { std::move(song), length, m_latestGeneration };
        m_wake.notify_one();
    }

    bool isPlaying()
    {
        std::lock_guard lock(m_control);
        return m_latestIsSong && m_endedGeneration.load() != m_latestGeneration;
    }

    std::chrono::steady_clock::time_point firstSoundAt()
    {
        std::lock_guard lock(m_render);
        return m_firstSoundAt;
    }

    QString silenceReason()
    {
        std::lock_guard lock(m_control);
        return m_silenceReason;
    }

    std::int64_t renderedBlocks() const { return m_renderedBlocks.load(); }

private:
    struct Request {
        QByteArray song; // the file's bytes; empty: silence
        std::chrono::nanoseconds length;
        quint64 generation;
    };

    void run()
    {
        // Named so that a look at the process's threads tells the music from the painting.
        pthread_setname_np(pthread_self(), "canvasfall-song");
        if (!start())
            return;
        // Nobody hears a song without a sound device: rendering it would only spend the
        // processor. The song is timed by its length instead, so the playlist moves on as it
        // would with sound. Without the synthesizer's library there is nothing to render with.
        const bool rendered = m_device != nullptr || m_stream != nullptr;
        m_timed = !rendered && (m_output != Output::Silent || !m_synthesizer);
        const bool paced = !rendered && !m_timed;
        std::vector<float> left(BlockFrames);
        std::vector<float> right(BlockFrames);
        auto nextBlock = std::chrono::steady_clock::now();
        bool wasBusy = false;
        for (;;) {
            std::optional<Request> request;
            {
                std::unique_lock lock(m_control);
                const bool busy = m_busy.load();
                if (busy && !wasBusy)
                    nextBlock = std::chrono::steady_clock::now();
                wasBusy = busy;
                const auto woken = [this] { return m_quit || m_pending.has_value(); };
                if (m_stream && m_streamWakeAt)
                    m_wake.wait_until(lock, *m_streamWakeAt, woken);
                else if (m_stream)
                    m_wake.wait(lock, woken);
                else if (paced && busy)
                    m_wake.wait_until(lock, nextBlock, woken);
                else if (m_timed && m_timedSongEnd)
                    m_wake.wait_until(lock, *m_timedSongEnd, woken);
                else
                    m_wake.wait(lock, woken);
                if (m_quit)
                    break;
                request = std::exchange(m_pending, std::nullopt);
            }
            if (request) {
                if (m_timed) {
                    time(*request);
                } else {
                    // What is queued belongs to the song being replaced or stopped.
                    if (m_stream) {
                        m_stream->flush();
                        m_streamQueuedUntil = std::chrono::steady_clock::now();
                        m_streamSongEndAt.reset();
                        m_streamWakeAt = std::chrono::steady_clock::now();
                    }
                    apply(*request);
                }
                continue;
            }
            if (m_stream) {
                stream();
                continue;
            }
            if (m_timed && m_timedSongEnd && std::chrono::steady_clock::now() >= *m_timedSongEnd) {
                m_timedSongEnd.reset();
                m_endedGeneration.store(m_songGeneration);
            }
            if (!paced)
                continue;
            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
            renderBlock(BlockFrames, left.data(), right.data(), SongEnd::WhenRendered);
            nextBlock += BlockDuration;
            const auto now = std::chrono::steady_clock::now();
            if (now - nextBlock > MaximumLag)
                nextBlock = now;
        }
        closeSoundDevice();
    }

    // Renders as far ahead as the output's buffer has room for, a block at a time, and says when
    // to come back: when the buffer has room for the next block, or when the last song rendered
    // has been heard to its end.
    void stream()
    {
        using Clock = std::chrono::steady_clock;
        const auto now = Clock::now();
        if (m_streamSongEndAt && now >= *m_streamSongEndAt) {
            m_streamSongEndAt.reset();
            m_endedGeneration.store(m_songGeneration);
        }
        m_streamWakeAt = m_streamSongEndAt;
        if (!m_busy)
            return;
        // The worker keeps its own account of what the output holds: a server's figure is only
        // an estimate between its timing reports, and right after a write it lagged by tens of
        // milliseconds, which cost a wake-up each. Its figure only corrects the account when the
        // two differ by more than half a block, as when the server's clock drifts from ours.
        auto queued = std::max(m_streamQueuedUntil - now, Clock::duration::zero());
        const Clock::duration reported = m_stream->queuedDuration();
        if (std::chrono::abs(reported - queued) > StreamBlockDuration / 2) {
            queued = reported;
            m_streamQueuedUntil = now + reported;
        }
        const auto fullEnough = StreamBufferDuration - StreamBlockDuration + StreamSlack;
        for (int block = 0; block < StreamBufferBlocks && m_busy; ++block) {
            if (queued > fullEnough) {
                m_streamWakeAt = now + (queued - fullEnough + StreamSlack);
                return;
            }
            const bool songEnded = renderStreamBlock();
            if (!m_stream->write(m_streamBlock)) {
                loseStream();
                return;
            }
            m_streamQueuedUntil = std::max(m_streamQueuedUntil, now) + StreamBlockDuration;
            queued = m_streamQueuedUntil - now;
            if (songEnded) {
                m_streamSongEndAt = m_streamQueuedUntil;
                m_streamWakeAt = m_streamSongEndAt;
            }
        }
        if (m_busy)
            m_streamWakeAt = m_streamQueuedUntil - (fullEnough - StreamSlack);
    }

    // One block for the output, in render calls of the usual size; true when the song ended in
    // it. Once the song and its last voice are done, the rest of the block is silence.
    bool renderStreamBlock()
    {
        bool songEnded = false;
        m_streamBlock.resize(2 * std::size_t(StreamBlockFrames));
        float left[BlockFrames];
        float right[BlockFrames];
        for (int offset = 0; offset < StreamBlockFrames; offset += BlockFrames) {
            std::fill(std::begin(left), std::end(left), 0.0f);
            std::fill(std::begin(right), std::end(right), 0.0f);
            if (m_busy)
                songEnded |= renderBlock(BlockFrames, left, right, SongEnd::WhenHeard)
                    == Synthesizer::BlockOutcome::SongEnded;
            float* frame = m_streamBlock.data() + 2 * std::size_t(offset);
            for (int i = 0; i < BlockFrames; ++i) {
                *frame++ = left[i];
                *frame++ = right[i];
            }
        }
        return songEnded;
    }

    // The sound server went away: the song that was sounding ends, and the later ones are timed.
    void loseStream()
    {
        const QString reason = QString::fromStdString(m_stream->problem());
        qWarning("Canvasfall: %s; songs play silently.", qPrintable(reason));
        m_stream.reset();
        m_streamWakeAt.reset();
        m_streamSongEndAt.reset();
        m_timed = true;
        m_busy = false;
        m_endedGeneration.store(m_songGeneration);
        std::lock_guard lock(m_control);
        m_silenceReason = reason;
    }

    void time(const Request& request)
    {
        m_timedSongEnd.reset();
        if (request.song.isEmpty())
            return;
        m_songGeneration = request.generation;
        m_timedSongEnd = std::chrono::steady_clock::now() + request.length;
    }

    // Loads the library, opens the sound device, then creates the synthesizer and loads the
    // SoundFont. False when no song can be played at all; a missing library or sound device only
    // leaves the songs timed. The device comes first because without one the synthesizer and
    // its SoundFont (some 50 ms of work) would never be used.
    bool start()
    {
        if (m_output == Output::Timed)
            return true;
        const FluidSynthLibrary& library = loadSynthesizerLibrary(m_synthesizerLibrary);
        if (!library.loaded()) {
            const QString reason = QString::fromStdString(library.problem());
            qWarning("Canvasfall: %s; songs play silently.", qPrintable(reason));
            std::lock_guard lock(m_control);
            m_silenceReason = reason;
            return true;
        }
        m_library = &library;
        m_synthesizer.emplace(library);
        QString error = m_synthesizer->configure();
        if (error.isEmpty() && m_output == Output::SoundDevice && !openSoundDevice())
            return true;
        if (error.isEmpty()) {
            std::lock_guard lock(m_render);
            error = m_synthesizer->open(m_soundFonts);
        }
        if (error.isEmpty())
            return true;
        closeSoundDevice();
        qWarning("Canvasfall: %s; music stays silent.", qPrintable(error));
        std::lock_guard lock(m_control);
        m_silenceReason = error;
        m_unavailable = true;
        m_latestIsSong = false;
        m_pending.reset();
        return false;
    }

    // The device's thread calls into the synthesizer: it must be gone before the synthesizer.
    void closeSoundDevice()
    {
        if (m_device)
            m_library->delete_fluid_audio_driver(m_device);
        m_device = nullptr;
        m_stream.reset();
    }

    // The sound server first, as desktops (PipeWire ones too) share the card through it; then
    // ALSA through FluidSynth's driver for systems without a sound server. Both fail within
    // milliseconds when there is no device. False when neither opens.
    bool openSoundDevice()
    {
        QStringList reasons;
        std::string problem;
        if (m_openOutput) {
            m_stream = m_openOutput(problem);
            if (m_stream)
                return true;
            reasons << QString::fromStdString(problem);
        } else {
            m_stream = PulseSoundOutput::open(SampleRate, StreamBlockFrames,
                (StreamBufferBlocks + 1) * StreamBlockFrames, problem);
            if (m_stream)
                return true;
            reasons << QStringLiteral("pulseaudio: %1").arg(QString::fromStdString(problem));
            m_device = openAlsaDevice(reasons);
            if (m_device)
                return true;
        }
        const QString reason = QStringLiteral("no sound device could be opened (%1)")
                                   .arg(reasons.join(QStringLiteral("; ")));
        qWarning("Canvasfall: %s; songs play silently.", qPrintable(reason));
        std::lock_guard lock(m_control);
        m_silenceReason = reason;
        return false;
    }

    fluid_audio_driver_t* openAlsaDevice(QStringList& reasons)
    {
#ifdef CANVASFALL_HAVE_ALSA
        snd_lib_error_set_handler(ignoreAlsaError);
#endif
        m_library->fluid_settings_setstr(m_synthesizer->settings(), "audio.driver", "alsa");
        takeSynthesizerMessage();
        fluid_audio_driver_t* device = m_library->new_fluid_audio_driver2(
            m_synthesizer->settings(), &Engine::renderForDevice, this);
        if (!device) {
            const QString reason = takeSynthesizerMessage();
            reasons << QStringLiteral("alsa: %1")
                           .arg(reason.isEmpty() ? QStringLiteral("failed") : reason);
        }
#ifdef CANVASFALL_HAVE_ALSA
        snd_lib_error_set_handler(nullptr);
#endif
        return device;
    }

    void apply(const Request& request)
    {
        std::lock_guard lock(m_render);
        m_synthesizer->silence();
        if (request.song.isEmpty()) {
            m_busy = false; // every voice was cut: nothing is left to render
            return;
        }
        if (m_synthesizer->startSong(request.song)) {
            m_songGeneration = request.generation;
            m_firstSoundPending = true;
            m_busy = true;
        } else {
            m_endedGeneration.store(request.generation);
        }
    }

    static int renderForDevice(void* data, int frames, int, float*[], int outputs, float* out[])
    {
        if (outputs < 1)
            return FLUID_OK;
        static_cast<Engine*>(data)->renderBlock(
            frames, out[0], outputs > 1 ? out[1] : out[0], SongEnd::WhenRendered);
        return FLUID_OK;
    }

    // When a song counts as ended: as soon as its end is rendered, for a device that plays what
    // it asks for at once; once the stream has played what is queued before it, for a stream.
    enum class SongEnd { WhenRendered, WhenHeard };

    Synthesizer::BlockOutcome renderBlock(int frames, float* left, float* right, SongEnd songEnd)
    {
        ++m_renderedBlocks;
        std::lock_guard lock(m_render);
        const Synthesizer::Block block = m_synthesizer->render(frames, left, right);
        if (m_firstSoundPending && block.peak >= InaudiblePeak) {
            m_firstSoundPending = false;
            m_firstSoundAt = std::chrono::steady_clock::now();
        }
        switch (block.outcome) {
        case Synthesizer::BlockOutcome::Idle:
            m_busy = false;
            break;
        case Synthesizer::BlockOutcome::SongEnded:
            // The synthesizer has silenced every voice with the song: nothing is left to render.
            m_busy = false;
            if (songEnd == SongEnd::WhenRendered)
                m_endedGeneration.store(m_songGeneration);
            break;
        case Synthesizer::BlockOutcome::Sounding:
            break;
        }
        return block.outcome;
    }

    const QStringList m_soundFonts;
    const Output m_output;
    const std::string m_synthesizerLibrary; // the file name the dynamic loader looks up

    // Between the caller and the worker.
    std::mutex m_control;
    std::condition_variable m_wake;
    std::optional<Request> m_pending; // only the newest request matters
    quint64 m_latestGeneration = 0;
    bool m_latestIsSong = false;
    bool m_unavailable = false;
    QString m_silenceReason; // why nothing can be heard, once the worker knows
    bool m_quit = false;
    std::thread m_worker;
    std::atomic<quint64> m_endedGeneration { 0 }; // the newest song that has ended or failed

    // Every render and every creation or deletion of a song happens under m_render.
    std::mutex m_render;
    std::optional<Synthesizer> m_synthesizer; // once the worker has loaded the library
    quint64 m_songGeneration = 0;
    bool m_firstSoundPending = false;
    std::chrono::steady_clock::time_point m_firstSoundAt;
    std::atomic<bool> m_busy { false }; // a song or a fading voice needs rendering
    std::atomic<std::int64_t> m_renderedBlocks { 0 };
    // Without a sound device: when the song being timed ends. The worker's alone.
    std::optional<std::chrono::steady_clock::time_point> m_timedSongEnd;
    bool m_timed = false; // songs are timed, not rendered; the worker's alone

    // The worker's alone.
    const FluidSynthLibrary* m_library = nullptr; // null until it has loaded
    const SoundOutputOpener m_openOutput; // empty: the sound server, else ALSA
    fluid_audio_driver_t* m_device = nullptr; // FluidSynth's own driver, which calls back
    std::unique_ptr<SoundOutput> m_stream; // or the output the worker feeds itself
    std::vector<float> m_streamBlock; // interleaved, for the stream
    // When the worker next has work for the stream, and when the last song rendered into it
    // has been heard.
    std::optional<std::chrono::steady_clock::time_point> m_streamWakeAt;
    std::optional<std::chrono::steady_clock::time_point> m_streamSongEndAt;
    std::chrono::steady_clock::time_point m_streamQueuedUntil; // when what is queued runs out
};

FluidSynthMidiPlayer::FluidSynthMidiPlayer(
    QStringList soundFonts, Output output, std::string synthesizerLibrary)
    : d(std::make_unique<Engine>(
        std::move(soundFonts), output, std::move(synthesizerLibrary), SoundOutputOpener {}))
{
}

FluidSynthMidiPlayer::FluidSynthMidiPlayer(QStringList soundFonts, SoundOutputOpener openOutput)
    : d(std::make_unique<Engine>(std::move(soundFonts), Output::SoundDevice,
        DefaultSynthesizerLibrary, std::move(openOutput)))
{
}

FluidSynthMidiPlayer::~FluidSynthMidiPlayer() = default;

void FluidSynthMidiPlayer::PlayFile(const std::string& path)
{
    PlayFile(QString::fromStdString(path));
}

void FluidSynthMidiPlayer::PlayFile(const QString& path)
{
    // The synthesizer gets the very bytes that were checked: it never reads the file itself.
    MidiFileContent song = readMidiFile(path);
    if (!song.playable()) {
        // Once per file: a bad song is asked for again on every turn of the playlist.
        if (!m_reportedSongs.contains(path)) {
            m_reportedSongs.insert(path);
            qWarning(
                "Canvasfall: song %s is skipped: %s.", qPrintable(path), qPrintable(song.problem));
        }
        d->post({});
        return;
    }
    const std::chrono::nanoseconds length = midiSongLength(song.bytes);
    d->post(std::move(song.bytes), length);
}

void FluidSynthMidiPlayer::StopPlaying()
{
    d->post({});
}

bool FluidSynthMidiPlayer::IsPlaying()
{
    return d->isPlaying();
}

std::string FluidSynthMidiPlayer::silenceReason()
{
    return d->silenceReason().toStdString();
}

std::int64_t FluidSynthMidiPlayer::renderedBlocks() const
{
    return d->renderedBlocks();
}

std::chrono::steady_clock::time_point FluidSynthMidiPlayer::firstSoundAt()
{
    return d->firstSoundAt();
}

std::vector<float> FluidSynthMidiPlayer::renderOffline(
    const QString& songPath, const QStringList& soundFonts, std::optional<int> stopAtFrame)
{
    const FluidSynthLibrary& library = loadSynthesizerLibrary(DefaultSynthesizerLibrary);
    if (!library.loaded())
        return {};
    Synthesizer synthesizer(library);
    const MidiFileContent song = readMidiFile(songPath);
    if (!song.playable() || !synthesizer.configure().isEmpty()
        || !synthesizer.open(soundFonts).isEmpty() || !synthesizer.startSong(song.bytes))
        return {};
    std::vector<float> samples;
    std::vector<float> left(BlockFrames);
    std::vector<float> right(BlockFrames);
    int endFrame = OfflineLimitFrames;
    for (int frame = 0; frame < endFrame; frame += BlockFrames) {
        if (stopAtFrame && frame >= *stopAtFrame && endFrame == OfflineLimitFrames) {
            synthesizer.silence();
            endFrame = frame + SampleRate;
        }
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        const auto block = synthesizer.render(BlockFrames, left.data(), right.data());
        for (int i = 0; i < BlockFrames; ++i) {
            samples.push_back(left[i]);
            samples.push_back(right[i]);
        }
        if (block.outcome == Synthesizer::BlockOutcome::SongEnded && !stopAtFrame)
            break;
    }
    return samples;
}

} // namespace canvasfall
