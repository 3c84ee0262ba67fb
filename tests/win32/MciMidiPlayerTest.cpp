#include "platform/win32/music/MciMidiPlayer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <windows.h>

using canvasfall::win32::MciMidiPlayer;

// Whatever the song and whatever the machine's sound, the player returns at once and never
// claims to play what cannot sound.
TEST(MciMidiPlayer, ASongThatCannotSoundLeavesSilence)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("canvasfall-songs-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder / "folder.mid");
    std::ofstream(folder / "text.mid", std::ios::binary) << "not a song at all";
    const char* songs[] = { "missing.mid", "text.mid", "folder.mid" };
    MciMidiPlayer player;
    // Stopping before anything plays changes nothing.
    player.StopPlaying();
    EXPECT_FALSE(player.IsPlaying());
    for (const char* song : songs) {
        player.PlayFile((folder / song).string());
        EXPECT_FALSE(player.IsPlaying()) << song;
        player.StopPlaying();
        EXPECT_FALSE(player.IsPlaying()) << song;
    }
    std::filesystem::remove_all(folder);
}
