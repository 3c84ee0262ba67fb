// The song check against the synthesizer itself: whatever the check lets through, the
// synthesizer must load. A song it then refused would be skipped without a word.

#include "platform/qt/music/MidiFileCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fluidsynth.h>

namespace {

void ignoreMessage(int, const char*, void*)
{
}

fluid_synth_t* synthesizer()
{
    static fluid_synth_t* synth = [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, ignoreMessage, nullptr);
        return new_fluid_synth(new_fluid_settings());
    }();
    return synth;
}

// The synthesizer reads a song when it renders its first block; a song it could not read is
// over at once.
bool synthesizerLoads(const std::uint8_t* data, std::size_t size)
{
    fluid_player_t* player = new_fluid_player(synthesizer());
    fluid_player_add_mem(player, data, size);
    fluid_player_play(player);
    float left[64], right[64];
    fluid_synth_write_float(synthesizer(), 64, left, 0, 1, right, 0, 1);
    const bool loaded = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
    delete_fluid_player(player);
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto problem = canvasfall::midiDataProblem(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!problem && !synthesizerLoads(data, size)) {
        std::fprintf(stderr, "The check accepts a song the synthesizer refuses.\n");
        __builtin_trap();
    }
    return 0;
}
