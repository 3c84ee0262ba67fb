#pragma once

#include "MidiPlayer.h"

namespace canvasfall {

// A player that never sounds: for runs that must stay silent.
class NullMidiPlayer final : public MidiPlayer {
public:
    void PlayFile(const std::string&) override { }
    void StopPlaying() override { }
    bool IsPlaying() override { return false; }
};

} // namespace canvasfall
