#pragma once

#include "music/MidiPlayer.h"

#include <memory>

namespace canvasfall {

class SettingsStore;

// The FluidSynth player, with the SoundFont named by the store's SoundFont setting or the
// system's General MIDI font. It loads FluidSynth and starts its synthesizer lazily, off the UI
// thread. Without a SoundFont it stays silent and IsPlaying is false; without a sound device or
// without FluidSynth's library it plays to nowhere in real time, so the playlist keeps its
// timing.
std::unique_ptr<MidiPlayer> createMidiPlayer(const SettingsStore& store);

} // namespace canvasfall
