#pragma once

#include "music/MidiPlayer.h"

#include <QStringList>

// Remembers what it was asked to play and how often it was stopped; says it cannot sound when
// a test tells it so.
class RecordingMidiPlayer final : public canvasfall::MidiPlayer {
public:
    void PlayFile(const QString& path) override { played.append(path); }
    void StopPlaying() override { ++stops; }
    bool IsPlaying() override { return false; }
    QString silenceReason() override { return silence; }

    QStringList played;
    int stops = 0;
    QString silence; // what silenceReason says
};
