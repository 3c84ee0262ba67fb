#include "FluidSynthMidiPlayer.h"

#include "FluidSynthLibrary.h"
#include "MidiFileCheck.h"
#include "MidiSongLength.h"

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

// One render call: also the sound device's period, and so how often the device's thread wakes:
// 2048 frames wake it 21.5 times a second where 512 woke it 86 times, about as often as the
// painting wakes the whole process. Rendering a demo song offline cost 1.80 % of a
// core in 64-frame blocks, 1.35-1.43 % in 512-frame ones and 1.31 % in 2048-frame ones. Four
// periods make a buffer of 186 ms: a song stopped by key goes quiet within a fifth of a second, a
// latency nobody minds in background music.
constexpr int BlockFrames = 2048;
constexpr int DevicePeriods = 4;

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
    Engine(QStringList soundFonts, Output output, std::string synthesizerLibrary)
        : m_soundFonts(std::move(soundFonts))
        , m_output(output)
        , m_synthesizerLibrary(std::move(synthesizerLibrary))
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
        const bool timed = m_device == nullptr && (m_output != Output::Silent || !m_synthesizer);
        const bool paced = m_device == nullptr && !timed;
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
                if (paced && busy)
                    m_wake.wait_until(lock, nextBlock, woken);
                else if (timed && m_timedSongEnd)
                    m_wake.wait_until(lock, *m_timedSongEnd, woken);
                else
                    m_wake.wait(lock, woken);
                if (m_quit)
                    break;
                request = std::exchange(m_pending, std::nullopt);
            }
            if (request) {
                if (timed)
                    time(*request);
                else
                    apply(*request);
                continue;
            }
            if (timed && m_timedSongEnd && std::chrono::steady_clock::now() >= *m_timedSongEnd) {
                m_timedSongEnd.reset();
                m_endedGeneration.store(m_songGeneration);
            }
            if (!paced)
                continue;
            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
            renderBlock(BlockFrames, left.data(), right.data());
            nextBlock += BlockDuration;
            const auto now = std::chrono::steady_clock::now();
            if (now - nextBlock > MaximumLag)
                nextBlock = now;
        }
        closeSoundDevice();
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
        if (error.isEmpty() && m_output == Output::SoundDevice) {
            m_device = openSoundDevice();
            if (!m_device)
                return true;
        }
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
    }

    // PulseAudio first, as desktops (PipeWire ones too) share the card through it; then ALSA for
    // systems without a sound server. Both fail within milliseconds when there is no device.
    fluid_audio_driver_t* openSoundDevice()
    {
        QStringList reasons;
#ifdef CANVASFALL_HAVE_ALSA
        snd_lib_error_set_handler(ignoreAlsaError);
#endif
        fluid_audio_driver_t* device = nullptr;
        for (const char* driver : { "pulseaudio", "alsa" }) {
            m_library->fluid_settings_setstr(m_synthesizer->settings(), "audio.driver", driver);
            takeSynthesizerMessage();
            device = m_library->new_fluid_audio_driver2(
                m_synthesizer->settings(), &Engine::renderForDevice, this);
            if (device)
                break;
            const QString reason = takeSynthesizerMessage();
            reasons << QStringLiteral("%1: %2").arg(
                QLatin1String(driver), reason.isEmpty() ? QStringLiteral("failed") : reason);
        }
#ifdef CANVASFALL_HAVE_ALSA
        snd_lib_error_set_handler(nullptr);
#endif
        if (!device) {
            const QString reason = QStringLiteral("no sound device could be opened (%1)")
                                       .arg(reasons.join(QStringLiteral("; ")));
            qWarning("Canvasfall: %s; songs play silently.", qPrintable(reason));
            std::lock_guard lock(m_control);
            m_silenceReason = reason;
        }
        return device;
    }

    void apply(const Request& request)
    {
        std::lock_guard lock(m_render);
        m_synthesizer->silence();
        if (request.song.isEmpty())
            return;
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
        static_cast<Engine*>(data)->renderBlock(frames, out[0], outputs > 1 ? out[1] : out[0]);
        return FLUID_OK;
    }

    void renderBlock(int frames, float* left, float* right)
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
            m_endedGeneration.store(m_songGeneration);
            break;
        case Synthesizer::BlockOutcome::Sounding:
            break;
        }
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

    // The worker's alone.
    const FluidSynthLibrary* m_library = nullptr; // null until it has loaded
    fluid_audio_driver_t* m_device = nullptr;
};

FluidSynthMidiPlayer::FluidSynthMidiPlayer(
    QStringList soundFonts, Output output, std::string synthesizerLibrary)
    : d(std::make_unique<Engine>(std::move(soundFonts), output, std::move(synthesizerLibrary)))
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
