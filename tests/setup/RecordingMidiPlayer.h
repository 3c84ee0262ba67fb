#pragma once

#include "music/MidiPlayer.h"

#include <QStringList>

// Remembers what it was asked to play and how often it was stopped.
class RecordingMidiPlayer final : public canvasfall::MidiPlayer {
public:
    void PlayFile(const QString& path) override { played.append(path); }
    void StopPlaying() override { ++stops; }
    bool IsPlaying() override { return false; }

    QStringList played;
    int stops = 0;
};
