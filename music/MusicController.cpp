/*
 * Keeps the player, the song-file lookup, the playlist and the sound-off counter in a private
 * object behind the controller. On each tick, the MIDI check starts the next switched-on song once
 * the player has fallen silent. The sound-off check, once its limit is reached, stops the player,
 * pauses the playlist and clears its switches. Keys either stop the song, switch everything off,
 * or reread the switches and restart. Any other key stops the player and ends the run.
 */
#include "MusicController.h"

#include "Playlist.h"
#include "SoundOffTimer.h"

#include <utility>

namespace canvasfall {

class MusicControllerPrivate {
public:
    // When music is off, the playlist starts with every switch 0, so advance and restart never
    // yield a song.
    MusicControllerPrivate(MidiPlayer& player, MusicController::SongFile songFile,
        MusicController::SongSettings songSettings, const std::string& soundOffSetting,
        bool musicOn)
        : player(player)
        , songFile(std::move(songFile))
        , songSettings(std::move(songSettings))
        , playlist(musicOn ? this->songSettings() : Playlist::SongSwitches {})
        , soundOff(soundOffSetting)
        , musicOn(musicOn)
    {
    }

    void play(std::optional<int> song)
    {
        // An empty optional means no song is switched on, and the player is then left as it is.
        if (song)
            player.PlayFile(songFile(*song));
    }

    MidiPlayer& player;
    MusicController::SongFile songFile;
    // Declared before playlist, which the constructor fills by calling this member, so this member
    // must already hold the moved function.
    MusicController::SongSettings songSettings;
    Playlist playlist;
    SoundOffTimer soundOff;
    const bool musicOn;
    // TimerMIDI: the sound-off pauses the playlist until a song is started again by hand.
    bool playlistRunning = true;
};

MusicController::MusicController(MidiPlayer& player, SongFile songFile, SongSettings songSettings,
    const std::string& soundOffSetting, bool musicOn)
    : d(std::make_unique<MusicControllerPrivate>(
        player, std::move(songFile), std::move(songSettings), soundOffSetting, musicOn))
{
}

MusicController::~MusicController() = default;

void MusicController::tickMidi()
{
    if (!d->musicOn || !d->playlistRunning)
        return;
    // The playlist moves on only once the player reports silence, so each song plays to its end or
    // its stop.
    if (d->player.IsPlaying())
        return;
    d->play(d->playlist.advance());
}

void MusicController::tickSoundOff()
{
    if (d->soundOff.tick() == SoundOffTimer::TickOutcome::KeepMusic)
        return;
    // Every StopMusic tick repeats this, so a song started again with S is silenced on the next
    // tick.
    d->player.StopPlaying();
    d->playlistRunning = false;
    d->playlist.switchAllOff();
}

MusicController::KeyOutcome MusicController::keyPressed(MusicKey key)
{
    switch (key) {
    case MusicKey::N:
        d->player.StopPlaying();
        return KeyOutcome::Handled;
    case MusicKey::Q:
        d->player.StopPlaying();
        d->playlist.switchAllOff();
        return KeyOutcome::Handled;
    case MusicKey::S:
        if (d->musicOn) {
            // Rereads the switches, so changed settings apply, then resumes a playlist the
            // sound-off had paused.
            d->playlist.setSwitches(d->songSettings());
            d->playlistRunning = true;
            d->play(d->playlist.restart());
        }
        return KeyOutcome::Handled;
    case MusicKey::Other:
        break;
    }
    // Other keys end the run, so the music stops here before the window closes it.
    d->player.StopPlaying();
    return KeyOutcome::EndRun;
}

void MusicController::stop()
{
    d->player.StopPlaying();
}

int MusicController::currentSong() const
{
    return d->playlist.currentSong();
}

int MusicController::soundTicks() const
{
    return d->soundOff.ticks();
}

} // namespace canvasfall
