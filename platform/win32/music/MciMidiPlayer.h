#pragma once

#include "music/MidiPlayer.h"

#include <string>

namespace canvasfall::win32 {

// Plays the songs on Windows' own MIDI sequencer through the Media Control Interface. A song
// that is missing or cannot be opened, or a system without a MIDI device, leaves a line on the
// debug output and silence; nothing here waits for the song.
class MciMidiPlayer final : public MidiPlayer {
public:
    MciMidiPlayer() = default;
    ~MciMidiPlayer() override;
    MciMidiPlayer(const MciMidiPlayer&) = delete;
    MciMidiPlayer& operator=(const MciMidiPlayer&) = delete;

    void PlayFile(const std::string& path) override;
    void StopPlaying() override;
    bool IsPlaying() override;
    std::string silenceReason() override { return m_silenceReason; }

private:
    void silence(const std::string& path, const std::string& reason);

    bool m_open = false;
    std::string m_silenceReason;
};

} // namespace canvasfall::win32
