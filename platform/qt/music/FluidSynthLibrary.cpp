/*
 * Loads each FluidSynth shared library once per file name and fills a table of its functions'
 * addresses. load looks the name up in a process-wide map under a mutex and builds the entry on
 * first use. The constructor opens the file, resolves every member by its own symbol name, then
 * keeps the loader's problem text, which loaded() and problem() report.
 */
#include "FluidSynthLibrary.h"

#include "platform/qt/system/SharedLibrary.h"

#include <map>
#include <memory>
#include <mutex>

namespace canvasfall {

const FluidSynthLibrary& FluidSynthLibrary::load(const std::string& fileName)
{
    // Never destroyed: a sound device's thread may still call into a library while the process
    // ends.
    static std::mutex mutex;
    static auto* libraries = new std::map<std::string, std::unique_ptr<FluidSynthLibrary>>;
    std::lock_guard lock(mutex);
    // operator[] inserts an empty slot for a new name; building under the lock makes a second
    // caller with that name wait and receive the same object. A library that failed stays cached
    // too, so later calls with that name do not retry.
    std::unique_ptr<FluidSynthLibrary>& library = (*libraries)[fileName];
    if (!library)
        library.reset(new FluidSynthLibrary(fileName));
    return *library;
}

FluidSynthLibrary::FluidSynthLibrary(const std::string& fileName)
{
    SharedLibrary library(fileName, "the synthesizer library");

    // The member and the symbol are one name, so that they cannot drift apart.
#define CANVASFALL_RESOLVE(function) library.resolve(function, #function)
    CANVASFALL_RESOLVE(new_fluid_settings);
    CANVASFALL_RESOLVE(delete_fluid_settings);
    CANVASFALL_RESOLVE(fluid_settings_setint);
    CANVASFALL_RESOLVE(fluid_settings_setnum);
    CANVASFALL_RESOLVE(fluid_settings_setstr);
    CANVASFALL_RESOLVE(new_fluid_synth);
    CANVASFALL_RESOLVE(delete_fluid_synth);
    CANVASFALL_RESOLVE(fluid_synth_sfload);
    CANVASFALL_RESOLVE(fluid_synth_process);
    CANVASFALL_RESOLVE(fluid_synth_system_reset);
    CANVASFALL_RESOLVE(fluid_synth_all_sounds_off);
    CANVASFALL_RESOLVE(fluid_synth_get_active_voice_count);
    CANVASFALL_RESOLVE(new_fluid_player);
    CANVASFALL_RESOLVE(delete_fluid_player);
    CANVASFALL_RESOLVE(fluid_player_add_mem);
    CANVASFALL_RESOLVE(fluid_player_play);
    CANVASFALL_RESOLVE(fluid_player_get_status);
    CANVASFALL_RESOLVE(fluid_player_get_total_ticks);
    CANVASFALL_RESOLVE(fluid_player_get_current_tick);
    CANVASFALL_RESOLVE(new_fluid_audio_driver2);
    CANVASFALL_RESOLVE(delete_fluid_audio_driver);
    CANVASFALL_RESOLVE(fluid_set_log_function);
#undef CANVASFALL_RESOLVE

    m_problem = library.problem();
}

} // namespace canvasfall
