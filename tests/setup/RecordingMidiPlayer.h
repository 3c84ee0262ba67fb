#pragma once

#include "music/MidiPlayer.h"

#include <QStringList>

// Remembers what it was asked to play and how often it was stopped; says it cannot sound when
// a test tells it so.
class RecordingMidiPlayer final : public canvasfall::MidiPlayer {
public:
    void PlayFile(const std::string& path) override { played.append(QString::fromStdString(path)); }
    void StopPlaying() override { ++stops; }
    bool IsPlaying() override { return false; }
    std::string silenceReason() override { return silence.toStdString(); }

    QStringList played;
    int stops = 0;
    QString silence; // what silenceReason says
};
