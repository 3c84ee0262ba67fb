#include "platform/qt/music/MidiSongLength.h"

#include "TestSong.h"

#include <QByteArray>
#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace canvasfall {
namespace {

using namespace std::chrono_literals;

// A header of the given time division followed by the given tracks, each given as its events.
QByteArray song(quint16 division, std::initializer_list<QByteArray> tracks)
{
    QByteArray bytes("MThd\0\0\0\x06\0\x01", 10);
    bytes.append(char(tracks.size() >> 8)).append(char(tracks.size() & 0xFF));
    bytes.append(char(division >> 8)).append(char(division & 0xFF));
    for (const QByteArray& events : tracks) {
        const QByteArray track = events + QByteArray("\x00\xFF\x2F\x00", 4);
        bytes.append("MTrk");
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((track.size() >> shift) & 0xFF));
        bytes.append(track);
    }
    return bytes;
}

// Tempo 500000 µs a quarter (the default), then 250000 after 960 ticks.
const QByteArray TempoTrack("\x00\xFF\x51\x03\x07\xA1\x20"
                            "\x87\x40\xFF\x51\x03\x03\xD0\x90",
    15);
// A note on, then its note off 1920 ticks later, then a note on in running status.
const QByteArray NoteTrack("\x00\x90\x3C\x64"
                           "\x8F\x00\x80\x3C\x40"
                           "\x00\x3C\x64",
    12);

TEST(MidiSongLength, FollowsTicksTempoChangesAndTimeCode)
{
    const struct {
        std::string name;
        QByteArray bytes;
        std::chrono::nanoseconds length;
    } cases[] = {
        { "three notes of half a second", testSong(3, 500), 1500ms },
        { "two notes of a minute", testSong(2, 60000), 120s },
        // 960 ticks at 480 a quarter and 120 a minute take 1 s; the next 960 at double speed 0.5 s.
        { "tempo doubles halfway, in another track", song(480, { TempoTrack, NoteTrack }), 1500ms },
        { "tempo only, no notes after it", song(480, { TempoTrack }), 1s },
        // 25 frames a second, 40 ticks a frame: 1000 ticks a second.
        { "time code", song(0xE728, { NoteTrack }), 1920ms },
        { "cut short in the middle of its track", testSong(3, 500).chopped(6), 1500ms },
        { "no song", QByteArray("RIFF....WAVE"), 0s },
        { "nothing", QByteArray(), 0s },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(midiSongLength(row.bytes), row.length);
    }
}

TEST(MidiSongLength, ASongThatClaimsToPlayForYearsLastsADay)
{
    // Events of the longest delta a file can write, 2^28 - 1 ticks, in running status: their
    // ticks times the slowest tempo, or times a million for time code, overflow 64 bits.
    const QByteArray longestDelta("\xFF\xFF\xFF\x7F\x3C\x64", 6);
    const QByteArray slowestTempo("\x00\xFF\x51\x03\xFF\xFF\xFF\x00\x90\x3C\x64", 11);
    const struct {
        std::string name;
        QByteArray bytes;
    } cases[] = {
        { "slowest tempo, one tick a quarter",
            song(1, { slowestTempo + longestDelta.repeated(3000) }) },
        { "time code, one tick a frame",
            song(0xE701, { slowestTempo + longestDelta.repeated(40000) }) },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(midiSongLength(row.bytes), 24h);
    }
}

} // namespace
} // namespace canvasfall
