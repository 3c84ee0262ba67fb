#pragma once

#include <fluidsynth.h>
#include <string>

namespace canvasfall {

// The FluidSynth functions the player calls, found in the shared library at run time instead of
// linked into the program. Linking it would map some forty libraries (sound servers, codecs,
// SDL) at every start, before the first picture and whether or not any music is on; loaded here,
// they cost only a player that is asked for a song.
//
// Each library is loaded once and kept for the rest of the process: the synthesizer's threads
// and its own dependencies are not made to be unloaded.
class FluidSynthLibrary {
public:
    // The library named fileName (as the dynamic loader looks it up), loaded by the first call
    // with that name. Safe to call from any thread; the first call for a name waits for the
    // loading, so it belongs on a worker thread.
    static const FluidSynthLibrary& load(const std::string& fileName);

    FluidSynthLibrary(const FluidSynthLibrary&) = delete;
    FluidSynthLibrary& operator=(const FluidSynthLibrary&) = delete;

    // True when the library loaded and every function below was found; otherwise none of them
    // may be called.
    bool loaded() const { return m_problem.empty(); }

    // Why the library cannot be used, with the loader's reason; empty when it can.
    const std::string& problem() const { return m_problem; }

    decltype(&::new_fluid_settings) new_fluid_settings = nullptr;
    decltype(&::delete_fluid_settings) delete_fluid_settings = nullptr;
    decltype(&::fluid_settings_setint) fluid_settings_setint = nullptr;
    decltype(&::fluid_settings_setnum) fluid_settings_setnum = nullptr;
    decltype(&::fluid_settings_setstr) fluid_settings_setstr = nullptr;
    decltype(&::new_fluid_synth) new_fluid_synth = nullptr;
    decltype(&::delete_fluid_synth) delete_fluid_synth = nullptr;
    decltype(&::fluid_synth_sfload) fluid_synth_sfload = nullptr;
    decltype(&::fluid_synth_process) fluid_synth_process = nullptr;
    decltype(&::fluid_synth_system_reset) fluid_synth_system_reset = nullptr;
    decltype(&::fluid_synth_all_sounds_off) fluid_synth_all_sounds_off = nullptr;
    decltype(&::fluid_synth_get_active_voice_count) fluid_synth_get_active_voice_count = nullptr;
    decltype(&::new_fluid_player) new_fluid_player = nullptr;
    decltype(&::delete_fluid_player) delete_fluid_player = nullptr;
    decltype(&::fluid_player_add_mem) fluid_player_add_mem = nullptr;
    decltype(&::fluid_player_play) fluid_player_play = nullptr;
    decltype(&::fluid_player_get_status) fluid_player_get_status = nullptr;
    decltype(&::fluid_player_get_total_ticks) fluid_player_get_total_ticks = nullptr;
    decltype(&::fluid_player_get_current_tick) fluid_player_get_current_tick = nullptr;
    decltype(&::new_fluid_audio_driver2) new_fluid_audio_driver2 = nullptr;
    decltype(&::delete_fluid_audio_driver) delete_fluid_audio_driver = nullptr;
    decltype(&::fluid_set_log_function) fluid_set_log_function = nullptr;

private:
    explicit FluidSynthLibrary(const std::string& fileName);

    std::string m_problem;
};

} // namespace canvasfall
